#include "platform/win32/watch_program.h"

#include <string>

#include "framework/platform.h"
#include "watch/clipboard_watcher.h"
#include "watch/command_line.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/win32/windows_names.h"

#include "platform/win32/instance_channel.h"

namespace qm::win32 {
namespace {

constexpr const char* kWindowClass = kWatcherWindowClass;
constexpr const char* kWindowName = "Quillmark clipboard watcher";
// One watcher per session: the mutex lives in the session's own namespace.
constexpr const char* kMutexName = "Local\\QuillmarkClipboardWatcher";
constexpr const char* kSettingsKey = "Software\\Quillmark";
// The Run value holds a path, so it is read and written in UTF-16.
constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kRunValue = L"Quillmark";
constexpr const char* kReplaceValue = "ReplaceWithoutAsking";
constexpr const char* kPauseValue = "PauseWatching";

constexpr UINT kTrayMessage = WM_APP + 1;  // the notification area's mouse and balloon events
constexpr UINT kSayRunning = WM_APP + 2;   // a second watcher's start: say that this one runs
constexpr UINT kIconId = 1;
constexpr int kTrayIconResource = 128;

enum Command : UINT { kReplace = 1, kPause, kOpen, kStartWithDesktop, kAbout, kQuit };

bool ReadSetting(const char* name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  return RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) ==
             ERROR_SUCCESS &&
         value != 0;
}

void WriteSetting(const char* name, bool on) {
  const DWORD value = on ? 1 : 0;
  RegSetKeyValueA(HKEY_CURRENT_USER, kSettingsKey, name, REG_DWORD, &value, sizeof value);
}

// The program's path as the system holds it, in UTF-16: a folder named outside the ANSI code page (a user
// name in another script puts the default one there) has no ANSI form.
std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool StartsWithTheDesktop() {
  return RegGetValueW(HKEY_CURRENT_USER, kRunKey, kRunValue, RRF_RT_REG_SZ, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

bool SetStartWithTheDesktop(bool start) {
  if (!start) {
    const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValue);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
  }
  const std::wstring command = L"\"" + ProgramPath() + L"\" /watch";
  return RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValue, REG_SZ, command.c_str(),
                         static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// The clipboard may be held open by another program for a moment; a few tries give it that moment.
bool OpenClipboardSoon(::HWND window) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (OpenClipboard(window)) return true;
    Sleep(5);
  }
  return false;
}

class TrayWatcher : public watch::WatchHost {
 public:
  explicit TrayWatcher(WatchDialogs dialogs) : dialogs_(std::move(dialogs)) {}

  bool Create() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &TrayWatcher::WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);
    // A hidden top-level window rather than a message-only one: the notification area's taskbar
    // broadcast reaches only top-level windows.
    window_ = CreateWindowExA(0, kWindowClass, "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                              GetModuleHandleA(nullptr), this);
    if (window_ == nullptr) return false;
    taskbarCreated_ = RegisterWindowMessageA("TaskbarCreated");
    watcher_.SetReplaceWithoutAsking(ReadSetting(kReplaceValue));
    paused_ = ReadSetting(kPauseValue);
    watcher_.SetPaused(paused_);
    if (AddClipboardFormatListener(window_) == FALSE) return false;
    AddIcon();
    // Named once it listens, so that a program that finds it by its name knows it is watching.
    SetWindowTextA(window_, kWindowName);
    return true;
  }

  ~TrayWatcher() {
    if (window_ == nullptr) return;
    RemoveClipboardFormatListener(window_);
    NOTIFYICONDATAA data = IconData();
    Shell_NotifyIconA(NIM_DELETE, &data);
    DestroyWindow(window_);
  }

 private:
  static ::LRESULT CALLBACK WindowProc(::HWND window, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtrA(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    }
    auto* self = reinterpret_cast<TrayWatcher*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self != nullptr) {
      ::LRESULT result = 0;
      if (self->OnMessage(message, wParam, lParam, result)) return result;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  bool OnMessage(::UINT message, ::WPARAM wParam, ::LPARAM lParam, ::LRESULT& result) {
    switch (message) {
      case WM_CLIPBOARDUPDATE:
        watcher_.OnClipboardChanged();
        return true;
      case kTrayMessage:
        if (lParam == WM_RBUTTONUP || lParam == WM_LBUTTONUP || lParam == WM_CONTEXTMENU) ShowMenu();
        if (lParam == NIN_BALLOONUSERCLICK && balloonOffersUndo_) watcher_.Undo();
        return true;
      case kSayRunning:
        Notify("Quillmark", "Quillmark is already watching the clipboard.", false);
        return true;
      case WM_CLOSE:
      case WM_ENDSESSION:
        // Another program's /quit, or the session's end.
        if (message == WM_CLOSE || wParam != FALSE) Stop();
        result = 0;
        return true;
      default:
        if (message == taskbarCreated_ && taskbarCreated_ != 0) AddIcon();
        return false;
    }
  }

  void Stop() {
    stopping_ = true;
    RequestQuit();
  }

  NOTIFYICONDATAA IconData() const {
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = kIconId;
    return data;
  }

  void AddIcon() {
    NOTIFYICONDATAA data = IconData();
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = kTrayMessage;
    data.hIcon = static_cast<::HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kTrayIconResource), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    lstrcpynA(data.szTip, "Quillmark: watching the clipboard", sizeof data.szTip);
    iconShown_ = Shell_NotifyIconA(NIM_ADD, &data) != FALSE;
  }

  void ShowMenu() {
    ::HMENU menu = CreatePopupMenu();
    const auto check = [](bool on) {
      return static_cast<UINT>(MF_STRING | (on ? MF_CHECKED : MF_UNCHECKED));
    };
    AppendMenuA(menu, check(watcher_.ReplacesWithoutAsking()), kReplace, "Replace without asking");
    AppendMenuA(menu, check(paused_), kPause, "Pause watching");
    AppendMenuA(menu, static_cast<::UINT>(MF_STRING | (dialogOpen_ ? MF_GRAYED : 0u)), kOpen,
                "Open Quillmark");
    AppendMenuA(menu, check(StartsWithTheDesktop()), kStartWithDesktop, "Start with the desktop");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kAbout, "About Quillmark");
    AppendMenuA(menu, MF_STRING, kQuit, "Quit");
    POINT at = {};
    GetCursorPos(&at);
    // The menu closes when the user clicks elsewhere only if its owner is the foreground window.
    SetForegroundWindow(window_);
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                         at.x, at.y, 0, window_, nullptr));
    DestroyMenu(menu);
    Run(chosen);
  }

  void Run(UINT command) {
    switch (command) {
      case kReplace:
        watcher_.SetReplaceWithoutAsking(!watcher_.ReplacesWithoutAsking());
        WriteSetting(kReplaceValue, watcher_.ReplacesWithoutAsking());
        break;
      case kPause:
        paused_ = !paused_;
        watcher_.SetPaused(paused_);
        WriteSetting(kPauseValue, paused_);
        break;
      case kOpen:
        if (dialogOpen_ || !dialogs_.openMain) break;
        // What the dialog reads and writes is the user's own doing, not a new report to act on.
        dialogOpen_ = true;
        watcher_.SetPaused(true);
        dialogs_.openMain();
        watcher_.SetPaused(paused_);
        dialogOpen_ = false;
        break;
      case kStartWithDesktop:
        if (!SetStartWithTheDesktop(!StartsWithTheDesktop()))
          Notify("Quillmark", "The start with the desktop could not be changed.", false);
        break;
      case kAbout:
        if (dialogs_.openAbout) dialogs_.openAbout();
        break;
      case kQuit:
        Stop();
        break;
      default:
        break;
    }
  }

  // --- The watcher's host ---
  std::string ClipboardText() override {
    std::string text;
    if (!OpenClipboardSoon(window_)) return text;
    const bool ours = GetClipboardOwner() == window_;
    if (HANDLE data = GetClipboardData(CF_TEXT); data != nullptr) {
      if (const char* bytes = static_cast<const char*>(GlobalLock(data)); bytes != nullptr) {
        text = bytes;
        GlobalUnlock(data);
      }
    }
    // Another program's text is kept in its Unicode form too, so that Undo puts back the very characters.
    if (!ours) {
      othersAnsi_ = text;
      othersUnicode_.clear();
      if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data)); chars != nullptr) {
          othersUnicode_ = chars;
          GlobalUnlock(data);
        }
      }
    }
    CloseClipboard();
    return text;
  }

  bool PutOnClipboard(const std::string& text) override {
    if (!OpenClipboardSoon(window_)) return false;
    EmptyClipboard();
    const bool original = text == othersAnsi_ && !othersUnicode_.empty();
    const std::size_t bytes = original ? (othersUnicode_.size() + 1) * sizeof(wchar_t) : text.size() + 1;
    bool set = false;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes); memory != nullptr) {
      void* place = GlobalLock(memory);
      CopyMemory(place, original ? static_cast<const void*>(othersUnicode_.c_str()) : text.c_str(), bytes);
      GlobalUnlock(memory);
      set = SetClipboardData(original ? CF_UNICODETEXT : CF_TEXT, memory) != nullptr;
      if (!set) GlobalFree(memory);
    }
    CloseClipboard();
    // Another program may have put its own text there since; the clipboard's owner says whose it is.
    return set && GetClipboardOwner() == window_;
  }

  std::string ToOemCodePage(const std::string& ansi) override { return qm::platform::AnsiToOem(ansi); }

  bool ConfirmPreview(const std::string& summary) override {
    const int answer = qm::platform::MessageBox(nullptr, summary, "QMK", MB_OKCANCEL);
    return answer == IDOK && !stopping_;
  }

  void NotifyReplaced(const std::string& province) override {
    Notify("Quillmark", watch::ReplacedMessage(province) + ". Click here to undo.", true);
  }

  void NotifyError(const std::string& message) override { Notify("Veloria Util Error", message, false); }

  void Notify(const std::string& title, const std::string& text, bool withUndo) {
    balloonOffersUndo_ = withUndo;
    NOTIFYICONDATAA data = IconData();
    data.uFlags = NIF_INFO;
    lstrcpynA(data.szInfoTitle, title.c_str(), sizeof data.szInfoTitle);
    lstrcpynA(data.szInfo, text.c_str(), sizeof data.szInfo);
    data.dwInfoFlags = withUndo ? NIIF_INFO : NIIF_WARNING;
    if (!iconShown_ || Shell_NotifyIconA(NIM_MODIFY, &data) == FALSE) {
      // Without a notification area the message has nowhere else to go on Windows.
      balloonOffersUndo_ = false;
    }
  }

  WatchDialogs dialogs_;
  watch::ClipboardWatcher watcher_{*this};
  ::HWND window_ = nullptr;
  UINT taskbarCreated_ = 0;
  bool iconShown_ = false;
  bool paused_ = false;
  bool dialogOpen_ = false;
  bool balloonOffersUndo_ = false;
  bool stopping_ = false;
  std::string othersAnsi_;
  std::wstring othersUnicode_;
};

}  // namespace

int RunWatcher(int argc, const char* const* argv, WatchDialogs dialogs) {
  const watch::WatchCommandLine commandLine =
      watch::ParseWatchCommandLine(argc, argv, qm::platform::CommandLineFlagPrefix());
  if (!commandLine.error.empty()) {
    qm::platform::ShowCommandLineMessage(commandLine.error, true);
    return 2;
  }
  if (commandLine.quit) return ReportQuit(QuitRunning(true), true);
  HANDLE mutex = CreateMutexA(nullptr, FALSE, kMutexName);
  if (mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
    // A GUI program has no standard error: the running watcher says it in its balloon.
    if (::HWND running = FindWindowA(kWindowClass, nullptr); running != nullptr)
      PostMessageA(running, kSayRunning, 0, 0);
    CloseHandle(mutex);
    return 0;
  }
  int status = 0;
  {
    TrayWatcher watcher(std::move(dialogs));
    if (!watcher.Create()) {
      status = 1;
    } else {
      MSG message;
      while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
    }
  }
  if (mutex != nullptr) CloseHandle(mutex);
  return status;
}

}  // namespace qm::win32
