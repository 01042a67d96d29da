#pragma once
// The texts and control messages of one window of a dialog; the dialog's own messages go to its sink.

#include <string>

#include "platform/qt/native_window.h"

namespace qm::qt {

void SetWindowText(NativeWindow& window, const std::string& ansi);
std::string GetWindowText(const NativeWindow& window);
LRESULT SendMessage(NativeWindow& window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qm::qt
