#pragma once
// The system clipboard as the edit controls reach it: text only, converted at the text boundary.
// Nothing else in the program touches QClipboard.

#include <string>

namespace qm::qt {

// The clipboard's text in Windows-1252 with CR LF line ends; empty when it holds no text.
std::string ClipboardText();

// Puts the Windows-1252 text on the clipboard as UTF-8; the application owns it until another
// program takes the clipboard.
void PutOnClipboard(const std::string& ansi);

}  // namespace qm::qt
