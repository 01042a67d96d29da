// The Windows program's entry point: the framework runs the one application object, theApp; with /watch
// the program is the clipboard watcher instead, which opens the same dialogs from its menu.

#include "dialog/about_dlg.h"
#include "dialog/formatter_dlg.h"
#include "framework/win_app.h"
#include "platform/win32/watch_program.h"

#include <windows.h>

#include <cstdlib>

namespace {

// The main dialog as the program opens it, as the main window while it is open.
void OpenMainDialog() {
  qm::CFormatterDlg dialog;
  qm::AfxGetApp()->m_pMainWnd = &dialog;
  dialog.DoModal();
  qm::AfxGetApp()->m_pMainWnd = nullptr;
}

void OpenAboutBox() {
  qm::CAboutDlg about;
  about.DoModal();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The runtime has already split the command line into arguments, in the system's code page.
  if (qm::win32::AsksToWatch(__argc, __argv))
    return qm::win32::RunWatcher(__argc, __argv, {OpenMainDialog, OpenAboutBox});
  return qm::AfxWinMain(__argc, __argv);
}
