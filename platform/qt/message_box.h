#pragma once
// A modal message box with the text, caption and buttons of a Win32 one; knows no dialog.

#include <QWidget>
#include <string>

#include "framework/platform.h"

namespace qm::qt {

// Returns IDOK or IDCANCEL. OK is the default button; Escape answers Cancel, or OK when it is the only one.
int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption, UINT type);

}  // namespace qm::qt
