// The Windows program's entry point: the framework runs the one application object, theApp; with /watch
// the program is the clipboard watcher instead, which opens the same dialogs from its menu; with /quit alone
// it ends every other Quillmark of the session.

#include "dialog/formatter_app.h"
#include "framework/win_app.h"
#include "platform/win32/instance_channel.h"
#include "platform/win32/watch_program.h"
#include "watch/command_line.h"

#include <windows.h>

#include <cstdlib>
#include <string_view>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The runtime has already split the command line into arguments, in the system's code page.
  if (qm::watch::AsksToWatch(__argc, __argv))
    return qm::win32::RunWatcher(
        __argc, __argv, {[] { qm::theApp.OpenFormatterDialog(); }, [] { qm::theApp.OpenAboutBox(); }});
  if (__argc == 2) {
    const std::string_view flag = __argv[1];
    if (flag == "/quit" || flag == "--quit" || flag == "-quit")
      return qm::win32::ReportQuit(qm::win32::QuitRunning(false), false);
  }
  // Reachable by /quit for as long as the dialog or Quick's box is up.
  const qm::win32::InstanceWindow channel;
  return qm::AfxWinMain(__argc, __argv);
}
