#pragma once
// CWinApp: the one application object of a program, and the framework's entry point that runs it.
// It owns no window and has no message loop of its own: a modal dialog's loop is the program's only loop.

#include <string>
#include <vector>

#include "framework/command_line_info.h"
#include "framework/message_map.h"
#include "framework/platform.h"

namespace qm {

class CWnd;

class CWinApp : public CCmdTarget {
 public:
  // Registers this object as the program's application; a program has only one at a time (a second one
  // throws std::logic_error). With no name, the name is the platform's application name.
  explicit CWinApp(const char* pszAppName = nullptr);
  ~CWinApp() override;

  // Sets the program up; FALSE ends the program at once, as a dialog-based program does.
  virtual BOOL InitInstance();
  // The message loop after a successful InitInstance; there is none, so it returns ExitInstance's code.
  virtual int Run();
  // The program's exit status: 0, or what AfxPostQuitMessage asked for.
  virtual int ExitInstance();

  // Hands each argument of the command line, in order, to rCmdInfo's ParseParam.
  void ParseCommandLine(CCommandLineInfo& rCmdInfo) const;

  // The 3-D look of dialog controls is every platform's own look, so there is nothing to switch on.
  void Enable3dControlsStatic() {}

  // The framework's Help command (ID_HELP, 57670): the program has no help content, so it shows none.
  void OnHelp();

  HICON LoadIcon(UINT nIDResource) const;

  CWnd* m_pMainWnd = nullptr;
  const char* m_pszAppName;  // the executable's file name without its extension, unless given

 private:
  friend int AfxWinMain(int argc, const char* const* argv);
  friend std::string AfxGetAppName();
  friend void AfxPostQuitMessage(int nExitCode);
  std::string appName_;
  bool nameGiven_;
  std::vector<std::string> arguments_;  // after the program's name
  int exitCode_ = 0;
};

CWinApp* AfxGetApp();         // the registered application, or nullptr
CWnd* AfxGetMainWnd();        // its main window, or nullptr
std::string AfxGetAppName();  // its name, or the platform's application name when there is no application
// Asks for the program to end with this exit status once the application returns to the entry point.
void AfxPostQuitMessage(int nExitCode);

// The framework's entry point, which each platform's main() or WinMain calls once its toolkit is up, with
// the command line as main() receives it (argv[0] the program, then the arguments): names the application,
// runs InitInstance (and Run when it returns TRUE) and returns the exit status. With no application
// object, it writes one line to standard error and returns 1.
int AfxWinMain(int argc = 0, const char* const* argv = nullptr);

}  // namespace qm
