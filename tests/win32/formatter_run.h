#pragma once
// Runs the real formatter dialog modally on the Win32 platform and plays steps inside its loop: a thread
// timer, which the dialog's own modal loop runs, waits for each step's window and acts on it once.

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/win32/windows_names.h"
#include "res/version.h"

namespace qm::test {

inline constexpr const char* kMainCaption = "Veloria Util - v " QM_VERSION;

// Each step waits for its window, acts once, and hands over to the next step.
struct Step {
  const char* caption;
  std::function<void(::HWND)> act;
};

// A visible dialog of this thread with the caption: windows of other programs are never looked at.
::HWND FindOwnDialog(const char* caption);

// Runs the formatter dialog modally with the steps; returns DoModal's result.
INT_PTR RunFormatter(std::vector<Step> steps);
// The same for Quick alone, whose dialog is never shown.
INT_PTR RunQuickAlone(std::vector<Step> steps);

std::string Text(::HWND dialog, int id);
void Cancel(::HWND dialog);
void Click(::HWND dialog, int id);

}  // namespace qm::test
