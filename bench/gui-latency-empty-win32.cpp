// A reference of bench/gui-latency under Wine: the smallest Win32 program that shows an empty modal dialog,
// from an in-memory template with the size, styles and font of the program's main dialog.
#include <windows.h>

namespace {

INT_PTR CALLBACK EmptyProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return message == WM_INITDIALOG;
}

constexpr DWORD kStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT;

// clang-format off
alignas(4) const WORD kTemplate[] = {
    LOWORD(kStyle), HIWORD(kStyle), LOWORD(WS_EX_APPWINDOW), HIWORD(WS_EX_APPWINDOW),
    0,                    // no controls
    0, 0, 349, 237,       // x, y, cx, cy in dialog units
    0, 0,                 // no menu, the standard dialog class
    'E', 'm', 'p', 't', 'y', 0,
    8, 'M', 'S', ' ', 'S', 'a', 'n', 's', ' ', 'S', 'e', 'r', 'i', 'f', 0};
// clang-format on

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return static_cast<int>(
      DialogBoxIndirectParamA(instance, reinterpret_cast<LPCDLGTEMPLATEA>(kTemplate), nullptr, EmptyProc, 0));
}
