#pragma once
// CFormatterApp: the application object that shows the formatter dialog modally and then ends the
// program. It keeps no data and has no message loop of its own.

#include "framework/win_app.h"

namespace qm {

class CFormatterApp : public CWinApp {
 public:
  CFormatterApp() = default;

  // Runs the formatter dialog as the main window; always FALSE, so the program ends with the dialog.
  BOOL InitInstance() override;

 protected:
  const MessageMap& GetMessageMap() const override;
};

extern CFormatterApp theApp;

}  // namespace qm
