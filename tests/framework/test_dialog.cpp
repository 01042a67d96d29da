/*
 * Builds the constant template of the test dialog and the handlers that record what reaches it. A
 * message enters through OnMessage, is looked up in the table of GetMessageMap and runs a handler;
 * the command handlers append to log, where tests read the order of events. System commands other
 * than the test's own item, and paints of a window that is not minimised, go on to CDialog.
 */
#include "tests/framework/test_dialog.h"

namespace qm::test {
namespace {

constexpr std::string_view kListItems[] = {"One", "Two", "Three"};
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;

// Row order is tab order: kGo comes first and so gets the initial focus, which tests rely on.
constexpr res::ControlTemplate kControls[] = {
    {res::ControlClass::Button, kGo, "&Go", 10, 10, 40, 12, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {res::ControlClass::Edit, kEdit, "", 10, 30, 60, 14, kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {res::ControlClass::Static, kLabel, "label", 80, 30, 40, 8, kChild | SS_LEFT},
    {res::ControlClass::Button, kOther, "&Other", 60, 10, 40, 12, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {res::ControlClass::Button, kBoxA, "A", 10, 50, 40, 8, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {res::ControlClass::Button, kBoxB, "&B", 60, 50, 40, 8, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {res::ControlClass::ComboBox, kList, "", 10, 70, 60, 40, kChild | CBS_DROPDOWNLIST | WS_TABSTOP,
     kListItems},
    {res::ControlClass::Edit, kHiddenEdit, "", 1, 1, 4, 4, WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL},
};

constexpr res::DialogTemplate kTemplate = {
    kTestTemplateId,
    "Test dialog",
    0,
    0,
    200,
    120,
    "MS Sans Serif",
    8,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
    0,
    kControls};

}  // namespace

const res::DialogTemplate& TestTemplate() {
  return kTemplate;
}

void CTestDlg::OnGo() {
  // The two entries bracket onGo, so whatever it logs shows up between them.
  log.push_back("go");
  if (onGo) onGo(*this);
  log.push_back("go-end");
}

void CTestDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  log.push_back("syscommand:" + std::to_string(nID));
  // The system uses the low four bits of a command itself, so they are masked off before
  // comparing.
  if ((nID & 0xFFF0) == 0x0010) return;  // the test's own menu item
  CDialog::OnSysCommand(nID, lParam);
}

void CTestDlg::OnPaint() {
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  // Must exist before any drawing: it begins the paint and ends it when destroyed.
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  CRect rect;
  GetClientRect(&rect);
  // The added 1 rounds an odd gap up: for a height of 195, 164 / 2 gives 82.
  const int x = (static_cast<int>(rect.Width()) - GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (static_cast<int>(rect.Height()) - GetSystemMetrics(SM_CYICON) + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

const MessageMap& CTestDlg::GetMessageMap() const {
  // Static, because the returned reference must outlive the call.
  static constexpr MessageEntry<CTestDlg> kEntries[] = {
      {WM_SYSCOMMAND, {}, 0, &CTestDlg::OnSysCommand},
      {WM_PAINT, {}, 0, &CTestDlg::OnPaint},
      {WM_QUERYDRAGICON, {}, 0, &CTestDlg::OnQueryDragIcon},
      {WM_COMMAND, {kEdit}, EN_CHANGE, &CTestDlg::OnChangeEdit},
      {WM_COMMAND, {kGo}, BN_CLICKED, &CTestDlg::OnGo},
      {WM_COMMAND, {kOther}, BN_CLICKED, &CTestDlg::OnOther},
      {WM_COMMAND, {kOther}, BN_CLICKED, &CTestDlg::OnOtherAgain},  // never reached: the first entry wins
      {WM_COMMAND, {kBoxA, kBoxB}, BN_CLICKED, &CTestDlg::OnBoxes},
      {WM_COMMAND, {kList}, CBN_SELCHANGE, &CTestDlg::OnSelchangeList},
  };
  static constexpr MessageMap kMap(kEntries);
  return kMap;
}

}  // namespace qm::test
