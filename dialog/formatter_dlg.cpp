#include "dialog/formatter_dlg.h"

#include <algorithm>
#include <span>

#include "dialog/formatter_tables.h"
#include "res/templates.h"

namespace qm {

CFormatterDlg::CFormatterDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  for (const formatter::FieldControls& row : formatter::kFieldControls) this->*row.tick = FALSE;
  m_hIcon = LoadIcon(IDR_MAINFRAME);
}

void CFormatterDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (const formatter::FieldControls& row : formatter::kFieldControls) {
    DDX_Check(pDX, row.checkID, this->*row.tick);
  }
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
      {WM_COMMAND, {IDC_SOLDIERS, IDC_OFFENSIVE, IDC_DEFENSIVE, IDC_ELITES}, EN_CHANGE, &D::OnChangeTroops},
      {WM_COMMAND, {IDC_LAND}, EN_CHANGE, &D::OnChangeLand},
      {WM_COMMAND, {IDC_NETWORTH}, EN_CHANGE, &D::OnChangeNetworth},
      {WM_COMMAND, {IDC_THIEVES}, EN_CHANGE, &D::OnChangeThieves},
      {WM_COMMAND, {IDC_WIZARDS}, EN_CHANGE, &D::OnChangeWizards},
  };
  static constexpr MessageMap kMap(kEntries);
  return kMap;
}

std::intptr_t CFormatterDlg::DoQuick() {
  // Quick reaches the clipboard through the hidden edit alone, so the dialog that runs it is built of that
  // one control: the other windows would only slow the start of its box.
  const res::DialogTemplate& full = res::FindDialogTemplate(IDD);
  const auto edit =
      std::find_if(full.controls.begin(), full.controls.end(),
                   [](const res::ControlTemplate& control) { return control.id == IDC_CLIPBOARD; });
  res::DialogTemplate quick = full;
  if (edit != full.controls.end()) quick.controls = std::span(edit, 1);
  m_bQuickOnly = true;
  const std::intptr_t result = DoModalIndirect(quick);
  m_bQuickOnly = false;
  return result;
}

BOOL CFormatterDlg::OnInitDialog() {
  if (m_bQuickOnly) {
    // A dialog that ends inside its initialisation is never shown; Quick needs only its hidden edit.
    OnQuick();
    EndDialog(IDCANCEL);
    return FALSE;
  }
  CDialog::OnInitDialog();
  AddAboutToSystemMenu();
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  for (const formatter::FieldControls& row : formatter::kFieldControls) this->*row.tick = TRUE;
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
  for (const formatter::ControlText& field : formatter::kClearFields) {
    SetText(field.nID, std::string(field.text));
  }
  for (const formatter::ControlText& label : formatter::kClearLabelsFirst) {
    SetText(label.nID, std::string(label.text));
  }
  SelectRace(kRaces[kHumanIndex]);
  for (const formatter::ControlText& label : formatter::kClearLabelsLast) {
    SetText(label.nID, std::string(label.text));
  }
}

void CFormatterDlg::OnSelchangeRace() {
  if (m_bInitializing) return;
  const LRESULT nIndex = GetDlgItem(IDC_RACE)->SendMessage(CB_GETCURSEL);
  if (nIndex >= 0 && nIndex < static_cast<LRESULT>(kRaces.size())) {
    SelectRace(kRaces[static_cast<std::size_t>(nIndex)]);
  }
  // Paste has just written the report's own statistics; they stay until the next edit.
  if (!m_bPasting) UpdateMilitary();
}

void CFormatterDlg::SelectRace(const Race& race) {
  SetText(IDC_CHECK_OFFENSIVE, std::string(race.offUnit) + " :");
  SetText(IDC_CHECK_DEFENSIVE, std::string(race.defUnit) + " :");
  SetText(IDC_CHECK_ELITES, std::string(race.eliteUnit) + " :");
  m_pRace = &race;
}

std::string CFormatterDlg::Text(int nID) const {
  return GetDlgItem(nID)->GetWindowText();
}

void CFormatterDlg::SetText(int nID, const std::string& text) {
  GetDlgItem(nID)->SetWindowText(text);
}

}  // namespace qm
