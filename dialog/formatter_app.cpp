#include "dialog/formatter_app.h"

#include <cstdint>
#include <string>

#include "dialog/about_dlg.h"
#include "dialog/formatter_dlg.h"

namespace qm {
namespace {

// What the command line asks for: the dialog (nothing), Quick alone, or the usage. The first argument
// that means nothing stops the program with a message about it.
class CFormatterCommandLine : public CCommandLineInfo {
 public:
  void ParseParam(const char* pszParam, BOOL bFlag, BOOL) override {
    const std::string param(pszParam);
    if (bFlag && param == "quick") {
      m_bQuick = true;
    } else if (bFlag && (param == "help" || param == "h" || param == "?")) {
      m_bHelp = true;
    } else if (m_strError.empty()) {
      m_strError = std::string(bFlag ? "unknown option '" : "unexpected argument '") + m_pszArgument + "' (" +
                   AfxGetFlagPrefix() + "help lists the options)";
    }
  }

  bool m_bQuick = false;
  bool m_bHelp = false;
  std::string m_strError;
};

std::string Usage() {
  const std::string flag = AfxGetFlagPrefix();
  return "Usage: " + AfxGetAppName() + " [" + flag + "quick]\n" +
         "Reads a Veloria province report from the clipboard and puts a summary of it there.\n" +
         "Without options it opens its dialog.\n" + "  " + flag +
         "quick  Quick without the dialog: shows the summary and, on OK, puts it on the clipboard\n" + "  " +
         flag + "watch  watches the clipboard from the notification area, turning each report copied into\n" +
         "         its summary; " + flag + "watch " + flag + "quit ends the watcher\n" + "  " + flag +
         "help   shows this text";
}

}  // namespace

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
  CFormatterCommandLine cmdInfo;
  ParseCommandLine(cmdInfo);
  if (!cmdInfo.m_strError.empty()) {
    AfxShowCommandLineMessage(cmdInfo.m_strError, true);
    AfxPostQuitMessage(2);
    return FALSE;
  }
  if (cmdInfo.m_bHelp) {
    AfxShowCommandLineMessage(Usage(), false);
    return FALSE;
  }
  Enable3dControlsStatic();
  CFormatterDlg dlg;
  m_pMainWnd = &dlg;
  // Quick alone is the dialog's own Quick command, run by a dialog that is never shown.
  const std::intptr_t result = cmdInfo.m_bQuick ? dlg.DoQuick() : dlg.DoModal();
  // A dialog the window system could not make ends the program with an error; the platform said why.
  if (result == -1) AfxPostQuitMessage(1);
  // A dialog-based program ends when its dialog does, instead of entering a message loop.
  return FALSE;
}

void CFormatterApp::OpenFormatterDialog() {
  CFormatterDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;
}

void CFormatterApp::OpenAboutBox() {
  CAboutDlg about;
  about.DoModal();
}

}  // namespace qm
