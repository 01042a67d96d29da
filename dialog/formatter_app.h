#pragma once
// CFormatterApp: the application object that shows the formatter dialog modally, or runs only its Quick
// command when the command line asks for it, and then ends the program. It keeps no data and has no
// message loop of its own.

#include "framework/win_app.h"

namespace qm {

class CFormatterApp : public CWinApp {
 public:
  CFormatterApp() = default;

  // Reads the command line (--quick, --help; "/" for "--" on Windows), then runs the formatter dialog as
  // the main window, or only its Quick; always FALSE, so the program ends with the dialog. An argument it
  // does not know is a one-line message and exit status 2.
  BOOL InitInstance() override;

  // For a program that opens the dialogs on request (the clipboard watcher): the formatter dialog, as the
  // main window while it is open, and the About box. Each returns when its dialog ends.
  void OpenFormatterDialog();
  void OpenAboutBox();

 protected:
  const MessageMap& GetMessageMap() const override;
};

extern CFormatterApp theApp;

}  // namespace qm
