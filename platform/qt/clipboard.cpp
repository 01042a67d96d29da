#include "platform/qt/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "text/text_boundary.h"

namespace qm::qt {

std::string ClipboardText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (data == nullptr || !data->hasText()) return {};
  return text::FromPlatform(data->text().toStdString());
}

void PutOnClipboard(const std::string& ansi) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text::ToPlatform(ansi)),
                                        QClipboard::Clipboard);
}

}  // namespace qm::qt
