// The framework's platform on the real Win32 API: qm::HWND, HMENU, HICON and HDC are the system's own
// handles, and message numbers, notification codes and styles pass through unchanged.

#include <exception>
#include <map>
#include <string>
#include <string_view>

#include "framework/platform.h"
#include "platform/common/message_text.h"
#include "platform/win32/dialog_template_builder.h"

#include <windows.h>

#include "platform/win32/windows_names.h"

#include "platform/win32/accessibility.h"
#include "platform/win32/instance_channel.h"
#include "platform/win32/message_box.h"

namespace qm {
namespace {

::HWND Native(qm::HWND window) {
  return reinterpret_cast<::HWND>(window);
}
qm::HWND Ours(::HWND window) {
  return reinterpret_cast<qm::HWND>(window);
}

// What a running dialog needs in its dialog procedure; it lives on RunModalDialog's stack.
struct DialogContext {
  const res::DialogTemplate* dialogTemplate;
  DialogSink* sink;
  win32::AccessibleNames names;
  win32::KeyboardMenuStart menuStart;
  bool ended = false;  // EndDialog was called: a dialog ended inside its initialisation is never shown
};

// The paint structure of each window between BeginPaint and EndPaint.
std::map<::HWND, PAINTSTRUCT>& OpenPaints() {
  static std::map<::HWND, PAINTSTRUCT> paints;
  return paints;
}

// The icons loaded from the executable's resources, each by its large image's handle.
struct LoadedIcon {
  int resourceId;
  ::HICON small;  // the resource's own 16 x 16 image, loaded when first asked for
};
std::map<::HICON, LoadedIcon>& LoadedIcons() {
  static std::map<::HICON, LoadedIcon> icons;
  return icons;
}

// A window's small icon is the icon resource's small image: the framework hands one icon for both
// sizes, and shrinking the large one would lose the picture drawn for 16 x 16.
::LPARAM SmallImageOf(::LPARAM icon) {
  auto found = LoadedIcons().find(reinterpret_cast<::HICON>(icon));
  if (found == LoadedIcons().end()) return icon;
  LoadedIcon& loaded = found->second;
  if (loaded.small == nullptr) {
    loaded.small = static_cast<::HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(loaded.resourceId), IMAGE_ICON,
                   ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
  }
  return loaded.small != nullptr ? reinterpret_cast<::LPARAM>(loaded.small) : icon;
}

// The framework fills a combo box from the template's initialisation data before OnInitDialog runs.
void FillComboBoxes(::HWND dialog, const res::DialogTemplate& dialogTemplate) {
  for (const res::ControlTemplate& control : dialogTemplate.controls) {
    if (control.windowClass != res::ControlClass::ComboBox) continue;
    ::HWND combo = ::GetDlgItem(dialog, control.id);
    for (std::string_view item : control.items) {
      const std::string text(item);
      SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<::LPARAM>(text.c_str()));
    }
  }
}

// No edit limits its text: the system's default limit of about 32,000 characters would cut a paste
// into the hidden edit, and with it a report of that size.
void LiftTextLimits(::HWND dialog, const res::DialogTemplate& dialogTemplate) {
  for (const res::ControlTemplate& control : dialogTemplate.controls) {
    if (control.windowClass == res::ControlClass::Edit)
      SendDlgItemMessageA(dialog, control.id, EM_SETLIMITTEXT, 0, 0);  // 0: as much as the system allows
  }
}

// A dialog procedure must not let an exception unwind through the system's frames; one that reaches
// here is shown, and the dialog goes on.
void ShowUnhandled(::HWND dialog, const char* what) {
  MessageBoxA(dialog, what, platform::ApplicationName().c_str(), MB_OK | MB_ICONERROR);
}

bool Deliver(::HWND dialog, DialogSink& sink, ::UINT message, ::WPARAM wParam, ::LPARAM lParam,
             LRESULT& result) {
  try {
    return sink.OnMessage(Ours(dialog), message, wParam, lParam, result);
  } catch (const std::exception& error) {
    ShowUnhandled(dialog, error.what());
  } catch (...) {
    ShowUnhandled(dialog, "Unknown error");
  }
  result = 0;
  return true;
}

INT_PTR CALLBACK DialogProc(::HWND dialog, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* context = reinterpret_cast<DialogContext*>(lParam);
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    FillComboBoxes(dialog, *context->dialogTemplate);
    LiftTextLimits(dialog, *context->dialogTemplate);
    LRESULT result = TRUE;
    const bool handled = Deliver(dialog, *context->sink, message, wParam, 0, result);
    // Named once OnInitDialog has given the captions their texts, unless it already ended the dialog.
    if (!context->ended) context->names.Start(dialog, *context->dialogTemplate);
    if (handled && result == 0) return FALSE;
    // The first tab stop gets the focus through the dialog manager, so that a push button there is
    // also the default one: Enter right after start-up clicks it.
    if (::HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE); first != nullptr) {
      SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<::WPARAM>(first), TRUE);
      return FALSE;
    }
    return TRUE;
  }
  auto* context = reinterpret_cast<DialogContext*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (context == nullptr) return FALSE;
  switch (message) {
    case WM_DESTROY:
      context->names.Stop();
      return FALSE;
    case WM_CONTEXTMENU:
      // The Menu key and Shift+F10 outside a field (whose own menu comes first) open the window menu, as
      // Alt+Space does.
      if (lParam != -1) return FALSE;
      PostMessageA(dialog, WM_SYSCOMMAND, SC_KEYMENU, ' ');
      return TRUE;
    case WM_MENUSELECT:
      context->menuStart.OnMenuSelect(wParam, lParam);
      return FALSE;
    case WM_EXITMENULOOP:
      context->menuStart.OnExitMenuLoop();
      return FALSE;
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_PAINT:
    case WM_QUERYDRAGICON: {
      if (message == WM_SYSCOMMAND) context->menuStart.OnSysCommand(wParam);
      LRESULT result = 0;
      if (!Deliver(dialog, *context->sink, message, wParam, lParam, result)) return FALSE;
      // WM_QUERYDRAGICON is one of the few messages whose answer a dialog procedure returns directly.
      if (message == WM_QUERYDRAGICON) return static_cast<INT_PTR>(result);
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

namespace platform {

int RunModalDialog(const res::DialogTemplate& dialogTemplate, HWND owner, DialogSink& sink) {
  // A dialog that a quit ended was cancelled, whatever the system answers for it.
  if (win32::QuitRequested()) return IDCANCEL;
  const std::vector<std::uint16_t> bytes = win32::BuildDialogTemplate(dialogTemplate);
  DialogContext context{&dialogTemplate, &sink, {}, {}, false};
  const INT_PTR result =
      DialogBoxIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()),
                              Native(owner), DialogProc, reinterpret_cast<::LPARAM>(&context));
  return win32::QuitRequested() ? IDCANCEL : static_cast<int>(result);
}

void EndDialog(HWND dialog, int result) {
  if (auto* context = reinterpret_cast<DialogContext*>(GetWindowLongPtrA(Native(dialog), DWLP_USER)))
    context->ended = true;
  ::EndDialog(Native(dialog), result);
}

HWND GetDlgItem(HWND dialog, int controlId) {
  return Ours(::GetDlgItem(Native(dialog), controlId));
}

int GetDlgCtrlID(HWND control) {
  return ::GetDlgCtrlID(Native(control));
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETICON && wParam == ICON_SMALL) lParam = SmallImageOf(lParam);
  return SendMessageA(Native(window), message, wParam, lParam);
}

void SetWindowText(HWND window, const std::string& text) {
  SetWindowTextA(Native(window), text.c_str());
  if (auto* names = win32::AccessibleNames::OfControl(Native(window))) names->TextChanged(Native(window));
}

std::string GetWindowText(HWND window) {
  const int length = GetWindowTextLengthA(Native(window));
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(Native(window), text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

void SetFocus(HWND window) {
  ::HWND control = Native(window);
  ::HWND parent = GetParent(control);
  char className[16] = {};
  // Inside a dialog the dialog manager moves the focus, so that a focused push button becomes the
  // default one that Enter clicks.
  if (parent != nullptr && GetClassNameA(parent, className, sizeof className) > 0 &&
      std::string_view(className) == "#32770") {
    SendMessageA(parent, WM_NEXTDLGCTL, reinterpret_cast<::WPARAM>(control), TRUE);
  } else {
    ::SetFocus(control);
  }
}

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  const std::string shownCaption = caption.empty() ? ApplicationName() : caption;
  // A box of a dialog that was never shown stands on its own, with a task bar button of its own.
  ::HWND native = Native(owner);
  if (native != nullptr && IsWindowVisible(native) == FALSE) native = nullptr;
  // A box that a quit ended, or that would come after it, answers as its Cancel (or its OK alone) would.
  const int cancelled = (type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
  if (win32::QuitRequested()) return cancelled;
  // Shortened as on every platform: a box lays out the whole text it is given.
  const int answer = win32::ShowMessageBox(native, MessageBoxText(text), shownCaption, type);
  return win32::QuitRequested() ? cancelled : answer;
}

HMENU GetSystemMenu(HWND window, bool revert) {
  return reinterpret_cast<HMENU>(::GetSystemMenu(Native(window), revert ? TRUE : FALSE));
}

bool AppendMenu(HMENU menu, UINT flags, std::uintptr_t idNewItem, const std::string& text) {
  const char* item = (flags & MF_SEPARATOR) != 0 ? nullptr : text.c_str();
  return AppendMenuA(reinterpret_cast<::HMENU>(menu), flags, idNewItem, item) != FALSE;
}

bool RemoveMenu(HMENU menu, UINT position, UINT flags) {
  return ::RemoveMenu(reinterpret_cast<::HMENU>(menu), position, flags) != FALSE;
}

HICON LoadIcon(int resourceId) {
  // Shared, as LoadIcon loads it: the same handle for the whole run, never destroyed.
  auto* icon = static_cast<::HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId),
                                               IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  if (icon != nullptr) LoadedIcons().try_emplace(icon, LoadedIcon{resourceId, nullptr});
  return reinterpret_cast<HICON>(icon);
}

std::string AnsiToOem(const std::string& text) {
  std::string oem(text.size(), '\0');
  // The buffer form, so that the whole text is converted whatever bytes it holds.
  if (!text.empty()) CharToOemBuffA(text.data(), oem.data(), static_cast<DWORD>(text.size()));
  return oem;
}

bool IsIconic(HWND window) {
  return ::IsIconic(Native(window)) != FALSE;
}

int GetSystemMetrics(int index) {
  return ::GetSystemMetrics(index);
}

RECT GetClientRect(HWND window) {
  ::RECT rect{};
  ::GetClientRect(Native(window), &rect);
  return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

RECT GetWindowRect(HWND window) {
  ::RECT rect{};
  ::GetWindowRect(Native(window), &rect);
  return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

RECT GetWorkArea(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoA(MonitorFromWindow(Native(window), MONITOR_DEFAULTTONEAREST), &info))
    return RECT{0, 0, 0, 0};
  return RECT{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

HWND GetOwner(HWND window) {
  return Ours(GetWindow(Native(window), GW_OWNER));
}

void MoveWindow(HWND window, int x, int y) {
  ::SetWindowPos(Native(window), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HDC BeginPaint(HWND window) {
  PAINTSTRUCT& paint = OpenPaints()[Native(window)];
  return reinterpret_cast<HDC>(::BeginPaint(Native(window), &paint));
}

void EndPaint(HWND window, HDC) {
  auto found = OpenPaints().find(Native(window));
  if (found == OpenPaints().end()) return;
  ::EndPaint(Native(window), &found->second);
  OpenPaints().erase(found);
}

void DrawIcon(HDC paint, int x, int y, HICON icon) {
  ::DrawIcon(reinterpret_cast<::HDC>(paint), x, y, reinterpret_cast<::HICON>(icon));
}

std::string ApplicationName() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name(path, length);
  const std::size_t slash = name.find_last_of("\\/:");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

void ShowCommandLineMessage(const std::string& text, bool isError) {
  // A GUI program has no console to write to.
  MessageBoxA(nullptr, text.c_str(), ApplicationName().c_str(), isError ? MB_OK | MB_ICONERROR : MB_OK);
}

const char* CommandLineFlagPrefix() {
  return "/";
}

}  // namespace platform
}  // namespace qm
