#pragma once
// How one Quillmark.exe reaches the others running in the session: each has a hidden window that a quit
// request finds by its class, the watcher its notification-area window, every other Quillmark (the dialog,
// Quick's box) one of its own. `/watch /quit` ends the watcher through it, and `/quit`, which the installer
// and the uninstaller run before they touch the program's files, ends them all. It carries nothing else.

#include <string>
#include <vector>

#include <windows.h>

#include "platform/win32/windows_names.h"

namespace qm::win32 {

inline constexpr const char* kWatcherWindowClass = "QuillmarkClipboardWatcher";
inline constexpr const char* kInstanceWindowClass = "QuillmarkInstance";

// Ends the program's loops as the system's quit message does: each modal loop (a dialog, a box) ends and
// passes it on. The system answers OK for a box that a quit ends; the platform answers Cancel instead once
// QuitRequested, and shows no new box, so nothing is written as the program ends.
void RequestQuit();
bool QuitRequested();

// This program's end of the channel while it lives: a quit request reaching it is RequestQuit.
class InstanceWindow {
 public:
  InstanceWindow();
  ~InstanceWindow();
  InstanceWindow(const InstanceWindow&) = delete;
  InstanceWindow& operator=(const InstanceWindow&) = delete;

 private:
  ::HWND window_;
};

struct QuitOutcome {
  int asked = 0;                          // the Quillmarks that were running and were asked to end
  std::vector<std::string> stillRunning;  // what each one that has not ended is, for the player to find it
};

// Asks every running Quillmark of the session (with watcherOnly, the watcher alone) to end and waits up to
// a few seconds for each process to end.
QuitOutcome QuitRunning(bool watcherOnly);

// The exit status and the standard output of `/quit` and `/watch /quit`: 0 when each one asked has ended,
// 1 when none was running (for the watcher alone; `/quit` has nothing to do then, and answers 0), 3 when one
// still runs, each named on a line of its own.
int ReportQuit(const QuitOutcome& outcome, bool watcherOnly);

}  // namespace qm::win32
