/*
 * Keeps the program's one application object in g_app and drives its run. The constructor
 * registers the object, so it must exist before AfxWinMain, which stores the arguments and the
 * name in it and then calls InitInstance and Run. ParseCommandLine has arguments to hand out only
 * after that storing, and the exit status comes back through ExitInstance.
 */
#include "framework/win_app.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "framework/resources.h"

namespace qm {
namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp(const char* pszAppName)
    : appName_(pszAppName != nullptr ? pszAppName : ""), nameGiven_(pszAppName != nullptr) {
  if (g_app != nullptr) throw std::logic_error("a program has only one application object");
  // Points into appName_'s own buffer, so it must be set again whenever appName_ changes, as
  // AfxWinMain does.
  m_pszAppName = appName_.c_str();
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() {
  return TRUE;
}

int CWinApp::Run() {
  return ExitInstance();
}

int CWinApp::ExitInstance() {
  return exitCode_;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) const {
  for (std::size_t i = 0; i < arguments_.size(); ++i) {
    const std::string& argument = arguments_[i];
    // "--name" and, as on Windows, "-name" and "/name" are flags; a lone "-" or "/" is not.
    std::size_t prefix = argument.rfind("--", 0) == 0 ? 2 : 1;
    // The text must be longer than its prefix, so "--" alone is no flag either. "--help" is passed
    // on as "help" and "/x" as "x", while "report" goes whole with prefix 0.
    const bool flag = argument.size() > prefix && (argument[0] == '-' || argument[0] == '/');
    if (!flag) prefix = 0;
    rCmdInfo.m_pszArgument = argument.c_str();
    rCmdInfo.ParseParam(argument.c_str() + prefix, flag ? TRUE : FALSE, i + 1 == arguments_.size());
  }
}

void CWinApp::OnHelp() {}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
  return qm::LoadIcon(nIDResource);
}

CWinApp* AfxGetApp() {
  return g_app;
}

CWnd* AfxGetMainWnd() {
  return g_app != nullptr ? g_app->m_pMainWnd : nullptr;
}

std::string AfxGetAppName() {
  if (g_app != nullptr && !g_app->appName_.empty()) return g_app->appName_;
  return platform::ApplicationName();
}

void AfxPostQuitMessage(int nExitCode) {
  if (g_app != nullptr) g_app->exitCode_ = nExitCode;
}

int AfxWinMain(int argc, const char* const* argv) {
  CWinApp* app = g_app;
  if (app == nullptr) {
    std::fputs("quillmark: the program has no application object\n", stderr);
    return 1;
  }
  try {
    app->arguments_.clear();
    for (int i = 1; argv != nullptr && i < argc; ++i) app->arguments_.emplace_back(argv[i]);
    // Reset before InitInstance, so that a status posted while it runs is kept.
    app->exitCode_ = 0;
    if (!app->nameGiven_) {
      app->appName_ = platform::ApplicationName();
      app->m_pszAppName = app->appName_.c_str();
    }
    if (!app->InitInstance()) {
      // A dialog local to InitInstance is gone by now, so no pointer to it may stay for
      // AfxGetMainWnd to return.
      app->m_pMainWnd = nullptr;
      return app->ExitInstance();
    }
    return app->Run();
  } catch (const std::exception& error) {
    // The status is 1 here, whatever AfxPostQuitMessage asked for before the exception.
    std::fprintf(stderr, "%s: %s\n", app->m_pszAppName, error.what());
    return 1;
  }
}

}  // namespace qm
