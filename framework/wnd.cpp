#include "framework/wnd.h"

#include "framework/data_exchange.h"
#include "framework/menu.h"
#include "framework/win_app.h"

namespace qm {

CWnd::CWnd() = default;
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}
CWnd::~CWnd() = default;

CWnd* CWnd::GetDlgItem(int nID) const {
  HWND control = platform::GetDlgItem(m_hWnd, nID);
  if (control == nullptr) return nullptr;
  std::unique_ptr<CWnd>& child = children_[control];
  if (!child) child = std::make_unique<CWnd>(control);
  return child.get();
}

int CWnd::GetDlgCtrlID() const {
  return platform::GetDlgCtrlID(m_hWnd);
}

void CWnd::SetWindowText(const std::string& text) {
  platform::SetWindowText(m_hWnd, text);
}

void CWnd::GetWindowText(std::string& text) const {
  text = platform::GetWindowText(m_hWnd);
}

std::string CWnd::GetWindowText() const {
  return platform::GetWindowText(m_hWnd);
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT nType) {
  return platform::MessageBox(m_hWnd, text, caption.empty() ? AfxGetAppName() : caption, nType);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return platform::SendMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SetFocus() {
  platform::SetFocus(m_hWnd);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
  HMENU menu = platform::GetSystemMenu(m_hWnd, bRevert != FALSE);
  if (menu == nullptr) return nullptr;
  if (!systemMenu_) systemMenu_ = std::make_unique<CMenu>();
  systemMenu_->m_hMenu = menu;
  return systemMenu_.get();
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  return reinterpret_cast<HICON>(
      SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

BOOL CWnd::IsIconic() const {
  return platform::IsIconic(m_hWnd) ? TRUE : FALSE;
}

void CWnd::GetClientRect(RECT* rect) const {
  *rect = platform::GetClientRect(m_hWnd);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::OnSysCommand(UINT, LPARAM) {
  Default();
}

void CWnd::OnPaint() {
  Default();
}

LRESULT CWnd::Default() {
  defaultRequested_ = true;
  return 0;
}

bool CWnd::DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Messages nest (a handler's own SetWindowText delivers EN_CHANGE at once), so each keeps its own flag.
  const bool outer = defaultRequested_;
  defaultRequested_ = false;
  const bool handled = OnWndMsg(message, wParam, lParam, result) && !defaultRequested_;
  defaultRequested_ = outer;
  return handled;
}

void CWnd::Detach() {
  children_.clear();
  systemMenu_.reset();
  m_hWnd = nullptr;
}

}  // namespace qm
