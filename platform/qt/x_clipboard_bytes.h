#pragma once
// The X clipboard's text as the very bytes its owner gives, read on a connection of this program's own.
// Qt's own read decodes the text, dropping a leading byte-order mark and replacing ill-formed UTF-8;
// the watcher's Undo puts back what was copied, byte for byte. Not for this program's own clipboard.

#include <QByteArray>
#include <optional>

namespace qm::qt {

// The owner's UTF8_STRING as it sent it; nothing when there is no X display, the owner offers no such
// text or does not answer within two seconds.
std::optional<QByteArray> X11ClipboardBytes();

}  // namespace qm::qt
