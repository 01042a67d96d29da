#include "framework/wnd.h"

#include <algorithm>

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

void CWnd::GetWindowRect(RECT* rect) const {
  *rect = platform::GetWindowRect(m_hWnd);
}

namespace {

// The start of a span of the given length centred on [low, high), moved into [areaLow, areaHigh) as far
// as it fits there; a span longer than the area starts at its start, so that a caption stays reachable.
long Centred(long low, long high, long length, long areaLow, long areaHigh) {
  const long start = low + (high - low - length) / 2;
  return std::max(areaLow, std::min(start, areaHigh - length));
}

}  // namespace

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  HWND owner = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : platform::GetOwner(m_hWnd);
  // A minimised owner is no place to centre on: its window is only a button on the task bar.
  if (owner != nullptr && platform::IsIconic(owner)) owner = nullptr;
  const CRect work = platform::GetWorkArea(owner != nullptr ? owner : m_hWnd);
  const CRect around = owner != nullptr ? CRect(platform::GetWindowRect(owner)) : work;
  CRect self;
  GetWindowRect(&self);
  MoveWindow(static_cast<int>(Centred(around.left, around.right, self.Width(), work.left, work.right)),
             static_cast<int>(Centred(around.top, around.bottom, self.Height(), work.top, work.bottom)));
}

void CWnd::MoveWindow(int x, int y) {
  platform::MoveWindow(m_hWnd, x, y);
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
