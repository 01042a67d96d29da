#include "dialog/formatter_app.h"

#include "dialog/formatter_dlg.h"

namespace qm {

// The program's one application object, constructed before the framework's entry point runs.
CFormatterApp theApp;

const MessageMap& CFormatterApp::GetMessageMap() const {
  static constexpr MessageEntry<CFormatterApp> kEntries[] = {
      {WM_COMMAND, {static_cast<int>(ID_HELP)}, BN_CLICKED, &CWinApp::OnHelp},
  };
  static constexpr MessageMap kMap(kEntries);
  return kMap;
}

BOOL CFormatterApp::InitInstance() {
  Enable3dControlsStatic();
  CFormatterDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  // A dialog-based program ends when its dialog does, instead of entering a message loop.
  return FALSE;
}

}  // namespace qm
