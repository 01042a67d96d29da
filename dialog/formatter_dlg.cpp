#include "dialog/formatter_dlg.h"

#include "dialog/formatter_tables.h"
#include "report/race_table.h"

namespace qm {

CFormatterDlg::CFormatterDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  for (const formatter::FlagBox& box : formatter::kFlagBoxes) this->*box.member = FALSE;
  m_hIcon = LoadIcon(IDR_MAINFRAME);
}

void CFormatterDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (const formatter::FlagBox& box : formatter::kFlagBoxes) DDX_Check(pDX, box.nID, this->*box.member);
}

const MessageMap& CFormatterDlg::GetMessageMap() const {
  using D = CFormatterDlg;
  static constexpr MessageEntry<D> kEntries[] = {
      {WM_SYSCOMMAND, {}, 0, &D::OnSysCommand},
      {WM_PAINT, {}, 0, &D::OnPaint},
      {WM_QUERYDRAGICON, {}, 0, &D::OnQueryDragIcon},
      {WM_COMMAND, {IDC_CLEAR}, BN_CLICKED, &D::OnClear},
      {WM_COMMAND, {IDC_CUT}, BN_CLICKED, &D::OnCut},
      {WM_COMMAND, {IDC_PASTE}, BN_CLICKED, &D::OnPaste},
      {WM_COMMAND, {IDC_COPY}, BN_CLICKED, &D::OnCopy},
      {WM_COMMAND, {IDC_QUICK}, BN_CLICKED, &D::OnQuick},
      {WM_COMMAND, {IDC_RACE}, CBN_SELCHANGE, &D::OnSelchangeRace},
      {WM_COMMAND, {IDC_DEFENSIVE, IDC_ELITES}, EN_CHANGE, &D::OnChangeTroops},
      {WM_COMMAND, {IDC_LAND}, EN_CHANGE, &D::OnChangeLand},
      {WM_COMMAND, {IDC_NETWORTH}, EN_CHANGE, &D::OnChangeNetworth},
      {WM_COMMAND, {IDC_OFFENSIVE}, EN_CHANGE, &D::OnChangeTroops},
      {WM_COMMAND, {IDC_THIEVES}, EN_CHANGE, &D::OnChangeThieves},
      {WM_COMMAND, {IDC_SOLDIERS}, EN_CHANGE, &D::OnChangeTroops},
      {WM_COMMAND, {IDC_WIZARDS}, EN_CHANGE, &D::OnChangeWizards},
  };
  static constexpr MessageMap kMap(kEntries);
  return kMap;
}

BOOL CFormatterDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  AddAboutToSystemMenu();
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  m_bPasting = false;
  for (const formatter::FlagBox& box : formatter::kFlagBoxes) this->*box.member = TRUE;
  UpdateData(FALSE);
  // Clear's own field writes notify the live handlers; they must not run before the defaults stand.
  m_bInitializing = true;
  OnClear();
  m_bInitializing = false;
  return TRUE;
}

void CFormatterDlg::OnClear() {
  m_bCopied = false;
  GetDlgItem(IDC_RACE)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(kHumanIndex));
  for (const formatter::ControlText& field : formatter::kClearFields)
    SetText(field.nID, std::string(field.text));
  for (const formatter::ControlText& label : formatter::kClearLabelsFirst) {
    SetText(label.nID, std::string(label.text));
  }
  const Race& human = kRaces[kHumanIndex];
  SetUnitCaptions(human);
  for (const formatter::ControlText& label : formatter::kClearLabelsLast)
    SetText(label.nID, std::string(label.text));
  SetRaceMembers(human);
}

void CFormatterDlg::OnSelchangeRace() {
  if (m_bInitializing) return;
  const LRESULT nIndex = GetDlgItem(IDC_RACE)->SendMessage(CB_GETCURSEL);
  if (nIndex >= 0 && nIndex < static_cast<LRESULT>(kRaces.size())) {
    const Race& race = kRaces[static_cast<std::size_t>(nIndex)];
    SetUnitCaptions(race);
    SetRaceMembers(race);
  }
  // Paste has just written the report's own statistics; they stay until the next edit.
  if (!m_bPasting) UpdateMilitary();
}

void CFormatterDlg::SetUnitCaptions(const Race& race) {
  SetText(IDC_CHECK_OFFENSIVE, std::string(race.offUnit) + " :");
  SetText(IDC_CHECK_DEFENSIVE, std::string(race.defUnit) + " :");
  SetText(IDC_CHECK_ELITES, std::string(race.eliteUnit) + " :");
}

void CFormatterDlg::SetRaceMembers(const Race& race) {
  m_strRace = race.name;
  m_nEliteDefence = race.strengths.eliteDefence;
  m_nEliteOffence = race.strengths.eliteOffence;
  m_nDefUnitDefence = race.strengths.defUnitDefence;
  m_nOffUnitOffence = race.strengths.offUnitOffence;
}

UnitStrengths CFormatterDlg::Strengths() const {
  return {m_nEliteOffence, m_nEliteDefence, m_nOffUnitOffence, m_nDefUnitDefence};
}

std::string CFormatterDlg::Text(int nID) const {
  return GetDlgItem(nID)->GetWindowText();
}

void CFormatterDlg::SetText(int nID, const std::string& text) {
  GetDlgItem(nID)->SetWindowText(text);
}

}  // namespace qm
