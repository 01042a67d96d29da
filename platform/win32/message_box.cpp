#include "platform/win32/message_box.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/dialog_template_builder.h"
#include "res/dialog_template.h"

namespace qm::win32 {
namespace {

constexpr int kIconId = 0x0014;                             // the system box's number for its icon
constexpr const char* kButtonProc = "QuillmarkButtonProc";  // a button's own window procedure

// One box while it is up; it lives on ShowMessageBox's stack.
struct Box {
  std::string text;  // with CR LF line ends, which a multi-line edit breaks lines at
  std::string caption;
  bool hasCancel;
  LPCSTR icon;  // a system icon, or null
  bool scrolls;
  int textWidth;  // pixels
  ::HFONT font;
};

// A lone LF becomes CR LF; a CR LF stays as it is.
std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

LPCSTR SystemIcon(::UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return IDI_HAND;
    case MB_ICONQUESTION:
      return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
      return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
      return IDI_ASTERISK;
    default:
      return nullptr;
  }
}

// The font the system's boxes write their text in.
::HFONT MessageFont() {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
  return CreateFontIndirectA(&metrics.lfMessageFont);
}

::RECT WorkAreaOf(::HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcWork;
}

// Sizes in pixels from the font's dialog units, as the system's box spaces its parts.
struct Units {
  int x, y;  // four horizontal and eight vertical dialog units
  int Width(int units) const { return MulDiv(units, x, 4); }
  int Height(int units) const { return MulDiv(units, y, 8); }
};

Units UnitsOf(::HDC dc) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  return {std::max<int>(1, metrics.tmAveCharWidth), std::max<int>(1, metrics.tmHeight)};
}

// The text's width when wrapped at the widest the box may be, and whether its height needs a scroll bar.
void MeasureText(Box& box, ::HWND owner) {
  const ::RECT work = WorkAreaOf(owner);
  ::HDC dc = GetDC(nullptr);
  ::HGDIOBJ previous = SelectObject(dc, box.font != nullptr ? box.font : GetStockObject(DEFAULT_GUI_FONT));
  const Units units = UnitsOf(dc);
  ::RECT rect{0, 0, (work.right - work.left) * 2 / 3, 0};
  DrawTextA(dc, box.text.c_str(), static_cast<int>(box.text.size()), &rect,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  // The edit shows the line after a final line end too.
  const int height = rect.bottom + units.y;
  box.scrolls = height > (work.bottom - work.top) - 2 * GetSystemMetrics(SM_CYCAPTION) - units.Height(40);
  box.textWidth = rect.right + 2;
  if (box.scrolls) box.textWidth += GetSystemMetrics(SM_CXVSCROLL);
}

// Places the icon, the text and the buttons as the system's box does, and centres the box on the work area.
void LayOut(::HWND window, const Box& box) {
  ::HWND edit = GetDlgItem(window, kMessageTextId);
  ::HDC dc = GetDC(window);
  ::HGDIOBJ previous = SelectObject(dc, box.font != nullptr ? box.font : GetStockObject(DEFAULT_GUI_FONT));
  const Units units = UnitsOf(dc);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);

  const ::RECT work = WorkAreaOf(GetWindow(window, GW_OWNER));
  const int margin = units.Width(7);
  const int iconSize = box.icon != nullptr ? GetSystemMetrics(SM_CXICON) : 0;
  const int textLeft = margin + (iconSize > 0 ? iconSize + margin : 0);
  // The edit's own margins are kept (setting them lays the whole text out again, slowly under Wine).
  const auto margins = static_cast<::DWORD>(SendMessageA(edit, EM_GETMARGINS, 0, 0));
  const int editWidth = box.textWidth + LOWORD(margins) + HIWORD(margins);
  SetWindowPos(edit, nullptr, textLeft, margin, editWidth, units.y, SWP_NOZORDER | SWP_NOACTIVATE);
  const int lines = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
  const int frameHeight = 2 * GetSystemMetrics(SM_CYCAPTION);
  const int buttonWidth = units.Width(50), buttonHeight = units.Height(14), gap = units.Width(4);
  const int maxTextHeight = (work.bottom - work.top) - frameHeight - buttonHeight - 3 * margin;
  const int textHeight = std::min(std::max(lines * units.y, iconSize), std::max(units.y, maxTextHeight));
  SetWindowPos(edit, nullptr, 0, 0, editWidth, textHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(GetDlgItem(window, kSpokenTextId), nullptr, textLeft, margin, editWidth, textHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (iconSize > 0)
    SetWindowPos(GetDlgItem(window, kIconId), nullptr, margin, margin, iconSize, iconSize, SWP_NOZORDER);

  const int buttons = box.hasCancel ? 2 : 1;
  const int rowWidth = buttons * buttonWidth + (buttons - 1) * gap;
  const int clientWidth = std::max(textLeft + editWidth + margin, rowWidth + 2 * margin);
  const int rowTop = margin + textHeight + margin;
  int x = (clientWidth - rowWidth) / 2;
  for (const int id : {IDOK, IDCANCEL}) {
    if (::HWND button = GetDlgItem(window, id); button != nullptr) {
      SetWindowPos(button, nullptr, x, rowTop, buttonWidth, buttonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
      x += buttonWidth + gap;
    }
  }
  ::RECT frame{0, 0, clientWidth, rowTop + buttonHeight + margin};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + std::max(0L, (work.bottom - work.top - height) / 2), width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The whole box as text, laid out as the system's box copies itself.
std::string BoxAsText(const Box& box) {
  const std::string rule = "---------------------------\r\n";
  return rule + box.caption + "\r\n" + rule + box.text + "\r\n" + rule +
         (box.hasCancel ? "OK   Cancel   " : "OK   ") + "\r\n" + rule;
}

void CopyBox(::HWND window, const Box& box) {
  const std::string text = BoxAsText(box);
  if (!OpenClipboard(window)) return;
  EmptyClipboard();
  if (::HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1); memory != nullptr) {
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    if (SetClipboardData(CF_TEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

// Ctrl+C on a button copies the whole box, as in the system's box; in the text it copies the selection.
LRESULT CALLBACK ButtonProc(::HWND button, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
  ::HWND window = GetParent(button);
  const auto* box = reinterpret_cast<const Box*>(GetWindowLongPtrA(window, DWLP_USER));
  if (message == WM_KEYDOWN && wParam == 'C' && GetKeyState(VK_CONTROL) < 0 && box != nullptr) {
    CopyBox(window, *box);
    return 0;
  }
  const auto original = reinterpret_cast<WNDPROC>(GetPropA(button, kButtonProc));
  if (message == WM_NCDESTROY) RemovePropA(button, kButtonProc);
  return CallWindowProcA(original, button, message, wParam, lParam);
}

INT_PTR CALLBACK BoxProc(::HWND window, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* box = reinterpret_cast<const Box*>(lParam);
    SetWindowLongPtrA(window, DWLP_USER, lParam);
    SetWindowTextA(window, box->caption.c_str());
    for (::HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
      SendMessageA(child, WM_SETFONT, reinterpret_cast<::WPARAM>(box->font), FALSE);
    if (box->icon != nullptr)
      SendDlgItemMessageA(window, kIconId, STM_SETICON,
                          reinterpret_cast<::WPARAM>(LoadIconA(nullptr, box->icon)), 0);
    ::HWND edit = GetDlgItem(window, kMessageTextId);
    SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextA(edit, box->text.c_str());
    SetDlgItemTextA(window, kSpokenTextId, box->text.c_str());
    LayOut(window, *box);
    for (const int id : {IDOK, IDCANCEL}) {
      if (::HWND button = GetDlgItem(window, id); button != nullptr) {
        SetPropA(button, kButtonProc, reinterpret_cast<::HANDLE>(GetWindowLongPtrA(button, GWLP_WNDPROC)));
        SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonProc));
      }
    }
    // The text has the focus, its caret on the first line, so that the arrow keys read it from the top;
    // Enter still presses the default button and Escape cancels, as in the system's box.
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, 0);
    return FALSE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    const auto* box = reinterpret_cast<const Box*>(GetWindowLongPtrA(window, DWLP_USER));
    // Escape and the close box of a box with OK alone answer OK, as the system's box does.
    EndDialog(window, LOWORD(wParam) == IDCANCEL && box != nullptr && box->hasCancel ? IDCANCEL : IDOK);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

int ShowMessageBox(::HWND owner, const std::string& text, const std::string& caption, ::UINT type) {
  const ::UINT buttons = type & MB_TYPEMASK;
  if (buttons != MB_OK && buttons != MB_OKCANCEL)
    return MessageBoxA(owner, text.c_str(), caption.c_str(), type);

  Box box{WithCrLf(text), caption, buttons == MB_OKCANCEL, SystemIcon(type), false, 0, MessageFont()};
  MeasureText(box, owner);
  if (box.icon != nullptr) MessageBeep(type & MB_ICONMASK);  // the icon's sound, as the system's box plays it
  const bool cancelIsDefault = box.hasCancel && (type & MB_DEFMASK) == MB_DEFBUTTON2;
  std::vector<res::ControlTemplate> controls;
  if (box.icon != nullptr)
    controls.push_back({res::ControlClass::Static, kIconId, "", 0, 0, 0, 0, WS_CHILD | WS_VISIBLE | SS_ICON});
  controls.push_back({res::ControlClass::Edit, kMessageTextId, "", 0, 0, 0, 0,
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                          (box.scrolls ? WS_VSCROLL : 0u)});
  // After the edit, so below it and not its label; clipped by it, so it paints nothing.
  controls.push_back({res::ControlClass::Static, kSpokenTextId, "", 0, 0, 0, 0,
                      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_LEFT | SS_NOPREFIX});
  controls.push_back({res::ControlClass::Button, IDOK, "OK", 0, 0, 0, 0,
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP |
                          static_cast<::DWORD>(cancelIsDefault ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON)});
  if (box.hasCancel) {
    controls.push_back({res::ControlClass::Button, IDCANCEL, "Cancel", 0, 0, 0, 0,
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                            static_cast<::DWORD>(cancelIsDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)});
  }
  const res::DialogTemplate boxTemplate{
      0, "", 0, 0, 0, 0, "", 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, controls};
  const std::vector<std::uint16_t> bytes = BuildDialogTemplate(boxTemplate);
  const INT_PTR result =
      DialogBoxIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()),
                              owner, BoxProc, reinterpret_cast<::LPARAM>(&box));
  if (box.font != nullptr) DeleteObject(box.font);
  // The system's box, should ours fail to come up.
  if (result <= 0) return MessageBoxA(owner, text.c_str(), caption.c_str(), type);
  return static_cast<int>(result);
}

}  // namespace qm::win32
