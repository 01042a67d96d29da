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
  return 0;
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

int AfxWinMain() {
  CWinApp* app = g_app;
  if (app == nullptr) {
    std::fputs("quillmark: the program has no application object\n", stderr);
    return 1;
  }
  try {
    if (!app->nameGiven_) {
      app->appName_ = platform::ApplicationName();
      app->m_pszAppName = app->appName_.c_str();
    }
    if (!app->InitInstance()) {
      app->m_pMainWnd = nullptr;
      return app->ExitInstance();
    }
    return app->Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", app->m_pszAppName, error.what());
    return 1;
  }
}

}  // namespace qm
