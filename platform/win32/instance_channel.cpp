#include "platform/win32/instance_channel.h"

#include <algorithm>

namespace qm::win32 {
namespace {

// Long enough for a Quillmark with a box open to close it and end (Windows takes milliseconds, Wine up to
// four seconds); short enough that a player who is told which one still runs is not kept waiting long.
constexpr DWORD kWaitMilliseconds = 10000;

bool g_quitRequested = false;

::LRESULT CALLBACK InstanceProc(::HWND window, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
  if (message == WM_CLOSE) {
    RequestQuit();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

struct Running {
  ::HWND window;
  DWORD process;
  bool watcher;
};

// One entry per process: the watchers' hidden top-level windows (an earlier version's watcher has one too),
// then the message-only windows of the other Quillmarks.
std::vector<Running> FindRunning(bool watcherOnly) {
  std::vector<Running> found;
  const auto add = [&found](::HWND window, bool watcher) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() ||
        std::any_of(found.begin(), found.end(), [process](const Running& r) { return r.process == process; }))
      return;
    found.push_back({window, process, watcher});
  };
  for (::HWND window = nullptr; (window = FindWindowExA(nullptr, window, kWatcherWindowClass, nullptr));)
    add(window, true);
  if (!watcherOnly) {
    for (::HWND window = nullptr;
         (window = FindWindowExA(HWND_MESSAGE, window, kInstanceWindowClass, nullptr));)
      add(window, false);
  }
  return found;
}

struct TitleSearch {
  DWORD process;
  std::string title;
};

BOOL CALLBACK FindVisibleTitle(::HWND window, ::LPARAM lParam) {
  auto* search = reinterpret_cast<TitleSearch*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char title[256] = {};
  if (process != search->process || !IsWindowVisible(window) ||
      GetWindowTextA(window, title, sizeof title) <= 0)
    return TRUE;
  search->title = title;
  return FALSE;
}

// What the player can find it by: the watcher by its role, any other by the title of the window it shows.
std::string Describe(const Running& running) {
  const std::string process = " (process " + std::to_string(running.process) + ")";
  if (running.watcher) return "the clipboard watcher" + process;
  TitleSearch search{running.process, {}};
  EnumWindows(FindVisibleTitle, reinterpret_cast<::LPARAM>(&search));
  return (search.title.empty() ? std::string("Quillmark") : "the window \"" + search.title + "\"") + process;
}

}  // namespace

void RequestQuit() {
  g_quitRequested = true;
  PostQuitMessage(0);
}

bool QuitRequested() {
  return g_quitRequested;
}

InstanceWindow::InstanceWindow() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = InstanceProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kInstanceWindowClass;
  RegisterClassA(&windowClass);
  window_ = CreateWindowExA(0, kInstanceWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
}

InstanceWindow::~InstanceWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

QuitOutcome QuitRunning(bool watcherOnly) {
  QuitOutcome outcome;
  const std::vector<Running> running = FindRunning(watcherOnly);
  std::vector<HANDLE> processes;
  for (const Running& one : running) {
    processes.push_back(OpenProcess(SYNCHRONIZE, FALSE, one.process));
    PostMessageA(one.window, WM_CLOSE, 0, 0);
  }
  outcome.asked = static_cast<int>(running.size());
  const DWORD start = GetTickCount();
  for (std::size_t i = 0; i < running.size(); ++i) {
    const DWORD waited = GetTickCount() - start;
    const DWORD left = waited < kWaitMilliseconds ? kWaitMilliseconds - waited : 0;
    bool ended = false;
    if (processes[i] != nullptr) {
      ended = WaitForSingleObject(processes[i], left) == WAIT_OBJECT_0;
      CloseHandle(processes[i]);
    } else {
      // A process that cannot be opened is watched through its window.
      for (DWORD slept = 0; !(ended = !IsWindow(running[i].window)) && slept < left; slept += 50) Sleep(50);
    }
    if (!ended) outcome.stillRunning.push_back(Describe(running[i]));
  }
  return outcome;
}

int ReportQuit(const QuitOutcome& outcome, bool watcherOnly) {
  if (!outcome.stillRunning.empty()) {
    // A GUI program has no console, but the installer reads this through a pipe.
    std::string text;
    for (const std::string& line : outcome.stillRunning) text += line + "\r\n";
    DWORD written = 0;
    if (HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE); out != nullptr && out != INVALID_HANDLE_VALUE)
      WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return 3;
  }
  return watcherOnly && outcome.asked == 0 ? 1 : 0;
}

}  // namespace qm::win32
