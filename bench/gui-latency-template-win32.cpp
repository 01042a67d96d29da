// A reference of bench/gui-latency under Wine: the program's main dialog template, built into the same bytes
// as Quillmark.exe builds it, shown by a dialog procedure that does nothing. It shows what the template's
// windows cost on their own, before anything the program does with them.
#include <cstdint>
#include <vector>

#include "platform/win32/dialog_template_builder.h"
#include "res/resource.h"
#include "res/templates.h"

#include <windows.h>

namespace {

INT_PTR CALLBACK PlainProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return message == WM_INITDIALOG;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const std::vector<std::uint16_t> bytes =
      qm::win32::BuildDialogTemplate(qm::res::FindDialogTemplate(IDD_FORMATTER_DIALOG));
  return static_cast<int>(DialogBoxIndirectParamA(instance, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()),
                                                  nullptr, PlainProc, 0));
}
