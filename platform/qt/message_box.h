#pragma once
// A modal message box with the text, caption and buttons of a Win32 one; knows no dialog.

#include <QWidget>
#include <string>

#include "framework/platform.h"

namespace qm::qt {

// Shows the text as MessageBoxText shortens it. Returns IDOK or IDCANCEL. OK is the default button; Escape
// answers Cancel, or OK when it is the only one. Without a window manager nobody hands the keyboard back when
// a modal window closes, so the window that was active before it takes it back itself.
void ReturnActivation(QWidget* previous);

int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption, UINT type);

}  // namespace qm::qt
