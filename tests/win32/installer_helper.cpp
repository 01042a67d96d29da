// What the installer's test does inside Wine that a shell cannot: a stand-in watcher that will not quit,
// the watcher's menu chosen as a player chooses it, and the boxes and pages of the installer read and
// clicked. Usage:
//   installer_helper stubborn            a window of the watcher's class that ignores every quit; runs until
//   killed installer_helper watcher             waits until a watcher listens to the clipboard
//   installer_helper menu N              opens the running watcher's menu and chooses its Nth item
//   installer_helper box TEXT BUTTON     waits for a box whose text holds TEXT, prints its text, clicks
//   BUTTON (an id) installer_helper version FILE        prints the strings of FILE's version resource, as
//   NAME=VALUE lines installer_helper click TITLE BUTTON  waits for an enabled window whose title begins with
//   TITLE and whose
//                                        BUTTON is enabled, and clicks it
// Each waits up to 30 seconds and exits with 1 when what it waits for does not come.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <windows.h>

#include "platform/win32/instance_channel.h"

namespace {

bool WaitFor(const auto& condition) {
  for (int waited = 0; waited < 30000; waited += 50) {
    if (condition()) return true;
    Sleep(50);
  }
  return false;
}

::LRESULT CALLBACK IgnoreQuit(::HWND window, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
  if (message == WM_CLOSE) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

int Stubborn() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = IgnoreQuit;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = qm::win32::kWatcherWindowClass;
  RegisterClassA(&windowClass);
  CreateWindowExA(0, qm::win32::kWatcherWindowClass, "Quillmark clipboard watcher", WS_OVERLAPPED, 0, 0, 0, 0,
                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}

int ChooseFromMenu(int item) {
  ::HWND watcher = nullptr;
  if (!WaitFor([&] { return (watcher = FindWindowA(qm::win32::kWatcherWindowClass, nullptr)) != nullptr; }))
    return 1;
  // What the notification area sends on a right click on the icon.
  PostMessageA(watcher, WM_APP + 1, 0, WM_RBUTTONUP);
  ::HWND menu = nullptr;
  if (!WaitFor([&] { return (menu = FindWindowA("#32768", nullptr)) != nullptr && IsWindowVisible(menu); }))
    return 1;
  for (int i = 0; i < item; ++i) PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  return WaitFor([&] { return !IsWindow(menu) || !IsWindowVisible(menu); }) ? 0 : 1;
}

struct BoxSearch {
  std::string wanted;
  ::HWND found = nullptr;
  std::string text;
};

BOOL CALLBACK CollectText(::HWND control, ::LPARAM lParam) {
  char className[32] = {};
  char text[2048] = {};
  GetClassNameA(control, className, sizeof className);
  if (lstrcmpiA(className, "Static") == 0 && GetWindowTextA(control, text, sizeof text) > 0)
    *reinterpret_cast<std::string*>(lParam) += std::string(text) + "\n";
  return TRUE;
}

BOOL CALLBACK FindBox(::HWND window, ::LPARAM lParam) {
  auto* search = reinterpret_cast<BoxSearch*>(lParam);
  char className[32] = {};
  GetClassNameA(window, className, sizeof className);
  if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
  std::string text;
  EnumChildWindows(window, CollectText, reinterpret_cast<::LPARAM>(&text));
  if (text.find(search->wanted) == std::string::npos) return TRUE;
  search->found = window;
  search->text = text;
  return FALSE;
}

// As a click on the button tells its window, whatever window has the focus.
void Click(::HWND window, int button) {
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<::LPARAM>(GetDlgItem(window, button)));
}

int ClickInBox(const char* wanted, int button) {
  BoxSearch search{wanted, nullptr, {}};
  if (!WaitFor([&] { return !EnumWindows(FindBox, reinterpret_cast<::LPARAM>(&search)) || search.found; }))
    return 1;
  std::fputs(search.text.c_str(), stdout);
  std::fflush(stdout);
  Click(search.found, button);
  return 0;
}

struct WindowSearch {
  std::string title;
  int button;
  ::HWND found = nullptr;
};

BOOL CALLBACK FindReadyWindow(::HWND window, ::LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  char title[256] = {};
  GetWindowTextA(window, title, sizeof title);
  ::HWND control = GetDlgItem(window, search->button);
  if (std::string(title).rfind(search->title, 0) != 0 || !IsWindowVisible(window) ||
      !IsWindowEnabled(window) || control == nullptr || !IsWindowVisible(control) ||
      !IsWindowEnabled(control))
    return TRUE;
  search->found = window;
  return FALSE;
}

int ClickInWindow(const char* title, int button) {
  WindowSearch search{title, button, nullptr};
  if (!WaitFor(
          [&] { return !EnumWindows(FindReadyWindow, reinterpret_cast<::LPARAM>(&search)) || search.found; }))
    return 1;
  Click(search.found, button);
  return 0;
}

int PrintVersion(const char* file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file, &ignored);
  std::string data(size, '\0');
  if (size == 0 || !GetFileVersionInfoA(file, 0, size, data.data())) return 1;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", &value, &length) || length < 4) return 1;
  const auto* translation = static_cast<const WORD*>(value);
  char block[64];
  std::snprintf(block, sizeof block, "\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
  for (const char* name : {"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                           "OriginalFilename", "ProductName", "ProductVersion"}) {
    if (VerQueryValueA(data.data(), (block + std::string(name)).c_str(), &value, &length) && length > 0)
      std::printf("%s=%s\n", name, static_cast<const char*>(value));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "stubborn" && argc == 2) return Stubborn();
  if (command == "watcher" && argc == 2)
    return WaitFor([] { return FindWindowA(qm::win32::kWatcherWindowClass, "Quillmark clipboard watcher"); })
               ? 0
               : 1;
  if (command == "menu" && argc == 3) return ChooseFromMenu(std::atoi(argv[2]));
  if (command == "box" && argc == 4) return ClickInBox(argv[2], std::atoi(argv[3]));
  if (command == "version" && argc == 3) return PrintVersion(argv[2]);
  if (command == "click" && argc == 4) return ClickInWindow(argv[2], std::atoi(argv[3]));
  std::fputs(
      "usage: installer_helper stubborn | watcher | menu N | box TEXT BUTTON | version FILE | click TITLE "
      "BUTTON\n",
      stderr);
  return 2;
}
