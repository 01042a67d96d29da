#pragma once
// The system clipboard as the edit controls reach it: text only, converted at the text boundary.
// Nothing else in the program touches QClipboard. On X11 a clipboard's text lives in the program that
// put it there, so the program serves it until someone else takes over.

#include <string>

namespace qm::qt {

// The clipboard's text in Windows-1252 with CR LF line ends; empty when it holds no text.
std::string ClipboardText();

// Puts the Windows-1252 text on the clipboard as UTF-8; the application owns it until another
// program takes the clipboard.
void PutOnClipboard(const std::string& ansi);

// For the end of the program, once its windows are gone: keeps the text it put on the clipboard there.
// Returns at once when the clipboard is another program's, or once a clipboard manager has saved the text;
// otherwise (no manager, or one that refused or never answered) serves the clipboard, windowless, until
// another program takes it.
void KeepClipboardUntilTaken();

}  // namespace qm::qt
