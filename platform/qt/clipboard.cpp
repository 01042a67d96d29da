#include "platform/qt/clipboard.h"

#include <xcb/xcb.h>

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdlib>
#include <memory>

#include "text/text_boundary.h"

namespace qm::qt {
namespace {

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// Whether an X client owns CLIPBOARD_MANAGER: a clipboard manager that takes over the text of a program
// that ends (Qt asks it to, with SAVE_TARGETS, as the application object goes away).
bool ClipboardManagerRuns() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  static constexpr char kName[] = "CLIPBOARD_MANAGER";
  const XcbReply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr),
      &std::free);
  if (atom == nullptr || atom->atom == XCB_NONE) return false;
  const XcbReply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
      &std::free);
  return owner != nullptr && owner->owner != XCB_NONE;
}

}  // namespace

std::string ClipboardText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  // Asking hasText() first would load every image format plugin to list the clipboard's formats.
  if (data == nullptr) return {};
  return text::FromPlatform(data->text().toStdString());
}

void PutOnClipboard(const std::string& ansi) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text::ToPlatform(ansi)),
                                        QClipboard::Clipboard);
}

void KeepClipboardUntilTaken() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->ownsClipboard() || ClipboardManagerRuns()) return;
  QEventLoop serving;
  QObject::connect(clipboard, &QClipboard::changed, &serving, [clipboard, &serving](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) serving.quit();
  });
  serving.exec();
}

}  // namespace qm::qt
