#pragma once
// `Quillmark.exe /watch` (also --watch): the clipboard watcher in the notification area, and
// `/watch /quit`, which ends it. The dialogs it opens are the program's to supply. Not the dialog's platform.

#include <functional>

namespace qm::win32 {

struct WatchDialogs {
  std::function<void()> openMain;   // the formatter dialog, as the program opens it
  std::function<void()> openAbout;  // the About box
};

// Runs the watcher until Quit, /watch /quit or the session's end. A second watcher of the session asks the
// first to say that it runs and ends with status 0; /quit ends with 1 when no watcher runs, and a wrong
// argument with 2.
int RunWatcher(int argc, const char* const* argv, WatchDialogs dialogs);

}  // namespace qm::win32
