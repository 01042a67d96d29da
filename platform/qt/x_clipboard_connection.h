#pragma once
// The X clipboard as the watcher needs it beyond Qt's, on a connection of this program's own: another
// owner's text as its very bytes (Qt's read decodes it, dropping a leading byte-order mark and replacing
// ill-formed UTF-8), and each change of the clipboard's owner as soon as the server has made it (Qt tells
// of one only once its event is handled, which may be after the watcher's write). Not for reading this
// program's own clipboard.

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>

struct xcb_connection_t;

namespace qm::qt {

class XClipboardConnection {
 public:
  // Null where there is no X display, or its server lacks the XFixes extension.
  static std::unique_ptr<XClipboardConnection> Open();
  ~XClipboardConnection();

  // The owner's UTF8_STRING as it sent it; nothing when it offers no such text or does not answer within
  // two seconds.
  std::optional<QByteArray> Bytes();
  // How often the clipboard has changed owners since the connection opened, everything the server did
  // before this call included (a round trip).
  unsigned Changes();

 private:
  XClipboardConnection() = default;

  xcb_connection_t* connection_ = nullptr;
  // The window and the atoms, as X numbers them (xcb_window_t, xcb_atom_t).
  uint32_t window_ = 0;
  uint32_t clipboard_ = 0, utf8_ = 0, incremental_ = 0, property_ = 0;
  unsigned changes_ = 0;
  uint8_t xfixesEvent_ = 0;  // the number of the extension's first event
};

}  // namespace qm::qt
