#pragma once
// The program's message box on Win32: the system's box in what it shows and the keys it takes, but with
// its text in a read-only multi-line edit, so that a screen reader and the keyboard walk it line by line
// and select from it, and the same text as a static text, which a screen reader reads as the box opens.
// Shortens no text: the caller passes what the box shows.

#include <string>

#include <windows.h>

#include "platform/win32/windows_names.h"

namespace qm::win32 {

// The text control's number, the one the system's box gives its text.
inline constexpr int kMessageTextId = 0xFFFF;
// A static text of the whole message under the text control, which covers it: what a screen reader reads
// with a box as it opens, as it reads the system box's text.
inline constexpr int kSpokenTextId = 0xFFFE;

// Shows the box modally and returns the button pressed. Boxes of OK or OK and Cancel, with or without an
// icon, are ours; any other kind of box is the system's.
int ShowMessageBox(::HWND owner, const std::string& text, const std::string& caption, ::UINT type);

}  // namespace qm::win32
