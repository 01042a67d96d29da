#pragma once
// `quillmark --watch`: the program as the session's clipboard watcher in the notification area, and
// `quillmark --watch --quit`, which ends it. The dialogs it opens are the program's to supply.

#include "platform/qt/tray_watcher.h"

namespace qm::qt {

// Runs the watcher until Quit, --watch --quit, SIGTERM, SIGINT or SIGHUP (the session's end); then keeps
// a summary it wrote on the clipboard as the dialog does. Returns the exit status: 0, 1 when it cannot
// watch here, 2 for a wrong argument.
int RunWatcher(int argc, char* argv[], TrayWatcher::Dialogs dialogs);

}  // namespace qm::qt
