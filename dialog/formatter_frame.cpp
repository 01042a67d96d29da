// The frame of the main dialog: the About entry of the system menu and the minimised icon.

#include "dialog/about_dlg.h"
#include "dialog/formatter_dlg.h"

namespace qm {

void CFormatterDlg::AddAboutToSystemMenu() {
  CMenu* pSysMenu = GetSystemMenu(FALSE);
  if (pSysMenu == nullptr) return;
  const std::string strAboutMenu = LoadString(IDS_ABOUTBOX);
  if (strAboutMenu.empty()) return;
  pSysMenu->AppendMenu(MF_SEPARATOR);
  pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
  // A fixed-size dialog can neither be maximised nor sized: position 4 is Maximize, position 2 Size.
  pSysMenu->RemoveMenu(4, MF_BYPOSITION);
  pSysMenu->RemoveMenu(2, MF_BYPOSITION);
}

void CFormatterDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
  } else {
    CDialog::OnSysCommand(nID, lParam);
  }
}

void CFormatterDlg::OnPaint() {
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  const int cxIcon = GetSystemMetrics(SM_CXICON);
  const int cyIcon = GetSystemMetrics(SM_CYICON);
  CRect rect;
  GetClientRect(&rect);
  const int x = static_cast<int>((rect.Width() - cxIcon + 1) / 2);
  const int y = static_cast<int>((rect.Height() - cyIcon + 1) / 2);
  dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CFormatterDlg::OnQueryDragIcon() {
  return m_hIcon;
}

}  // namespace qm
