#include "framework/dialog.h"

#include "framework/win_app.h"
#include "res/templates.h"

namespace qm {

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), parent_(pParentWnd) {}

CDialog::CDialog(const res::DialogTemplate& dialogTemplate, CWnd* pParentWnd)
    : m_nIDHelp(static_cast<UINT>(dialogTemplate.id)), template_(&dialogTemplate), parent_(pParentWnd) {}

CDialog::~CDialog() {
  // A main window that goes away leaves the application without one.
  if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

std::intptr_t CDialog::DoModal() {
  const res::DialogTemplate* dialogTemplate =
      template_ != nullptr ? template_ : res::TryFindDialogTemplate(static_cast<int>(m_nIDHelp));
  if (dialogTemplate == nullptr) return -1;
  return DoModalIndirect(*dialogTemplate);
}

std::intptr_t CDialog::DoModalIndirect(const res::DialogTemplate& dialogTemplate) {
  // A dialog without a parent is owned by the main window, so that it is modal over it.
  CWnd* owner = parent_;
  if (owner == nullptr) {
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main != this && main->m_hWnd != nullptr) owner = main;
  }
  struct DetachOnExit {
    CDialog& dialog;
    ~DetachOnExit() { dialog.Detach(); }
  } detach{*this};
  return platform::RunModalDialog(dialogTemplate, owner != nullptr ? owner->m_hWnd : nullptr, *this);
}

void CDialog::EndDialog(int nResult) {
  platform::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

bool CDialog::OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (m_hWnd == nullptr) m_hWnd = dialog;
  result = 0;
  if (message == WM_INITDIALOG) {
    CRect before;
    GetWindowRect(&before);
    result = OnInitDialog();
    CRect after;
    GetWindowRect(&after);
    // A dialog that placed itself stays where it went; any other is centred before it is first shown.
    if (after.left == before.left && after.top == before.top) CenterWindow();
    return true;
  }
  if (DispatchToMap(message, wParam, lParam, result)) return true;
  if (message != WM_COMMAND) return false;

  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED && id == static_cast<UINT>(IDOK)) {
    OnOK();
    return true;
  }
  if (code == BN_CLICKED && id == static_cast<UINT>(IDCANCEL)) {
    OnCancel();
    return true;
  }
  // A command the dialog does not take goes on to the application, as the Help command does.
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(id, code);
}

}  // namespace qm
