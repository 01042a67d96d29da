// Our headers come before <windows.h>, which formatter_run.h brings in.
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "dialog/formatter_dlg.h"
#include "tests/win32/formatter_run.h"

namespace qm::test {
namespace {

// The timer callback takes no user data, so the run hands its steps over here. The pointer refers
// to RunFormatterInto's own parameter and holds only during that call, so runs must not nest.
std::vector<Step>* g_steps = nullptr;
std::size_t g_next = 0;

struct DialogSearch {
  const char* caption;
  ::HWND found;
};

// Returning FALSE ends the enumeration at the first match; without a match, found stays null.
BOOL CALLBACK MatchDialog(::HWND window, ::LPARAM param) {
  auto* search = reinterpret_cast<DialogSearch*>(param);
  char text[128] = {}, className[16] = {};
  GetWindowTextA(window, text, sizeof text);
  GetClassNameA(window, className, sizeof className);
  // The class "#32770" is shared by dialogs and message boxes, so a step can wait for either by
  // its caption.
  if (IsWindowVisible(window) && std::string_view(className) == "#32770" &&
      std::string_view(text) == search->caption) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK RunStep(::HWND, UINT, UINT_PTR timer, DWORD) {
  if (g_next >= g_steps->size()) {
    KillTimer(nullptr, timer);
    return;
  }
  const Step& step = (*g_steps)[g_next];
  ::HWND window = FindOwnDialog(step.caption);
  if (window == nullptr) return;
  // Counted before the step acts: an action that runs a message loop lets the timer fire again,
  // and the same step would then run twice.
  ++g_next;
  step.act(window);
}

// ASSERT needs a function without a result.
void RunFormatterInto(std::vector<Step> steps, bool quickAlone, INT_PTR& result) {
  g_steps = &steps;
  g_next = 0;
  // A timer without a window is served by whichever loop the thread is running, including that of
  // a box opened from the dialog.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, RunStep);
  CFormatterDlg dialog;
  // As the application's InitInstance does: the main window owns the dialogs opened from it.
  ASSERT_NE(AfxGetApp(), nullptr);
  AfxGetApp()->m_pMainWnd = &dialog;
  result = quickAlone ? dialog.DoQuick() : dialog.DoModal();
  KillTimer(nullptr, timer);
  EXPECT_EQ(g_next, steps.size()) << "not every step ran";
  g_steps = nullptr;
}

}  // namespace

::HWND FindOwnDialog(const char* caption) {
  DialogSearch search{caption, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchDialog, reinterpret_cast<::LPARAM>(&search));
  return search.found;
}

INT_PTR RunFormatter(std::vector<Step> steps) {
  // Stays -1 when the ASSERT leaves RunFormatterInto early.
  INT_PTR result = -1;
  RunFormatterInto(std::move(steps), false, result);
  return result;
}

INT_PTR RunQuickAlone(std::vector<Step> steps) {
  INT_PTR result = -1;
  RunFormatterInto(std::move(steps), true, result);
  return result;
}

std::string Text(::HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void Cancel(::HWND dialog) {
  // Posted, so the step returns before the dialog starts to end.
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

void Click(::HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<::LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace qm::test
