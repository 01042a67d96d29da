/*
 * Both directions pass through UTF-8, which QString's std::string conversions use on the Qt side.
 */
#include "platform/qt/ansi_text.h"

#include "text/text_boundary.h"

namespace qm::qt {

QString FromAnsi(std::string_view ansi) {
  return QString::fromStdString(text::ToPlatform(ansi));
}

std::string ToAnsi(const QString& text) {
  return text::Utf8ToAnsi(text.toStdString());
}

}  // namespace qm::qt
