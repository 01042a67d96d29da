// The Windows program's entry point: the framework runs the one application object, theApp; with /watch
// the program is the clipboard watcher instead, which opens the same dialogs from its menu.

#include "dialog/formatter_app.h"
#include "framework/win_app.h"
#include "platform/win32/watch_program.h"
#include "watch/command_line.h"

#include <windows.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The runtime has already split the command line into arguments, in the system's code page.
  if (qm::watch::AsksToWatch(__argc, __argv))
    return qm::win32::RunWatcher(
        __argc, __argv, {[] { qm::theApp.OpenFormatterDialog(); }, [] { qm::theApp.OpenAboutBox(); }});
  return qm::AfxWinMain(__argc, __argv);
}
