// The live statistics: each edit of a figure rewrites the labels that depend on it, in the live form.

#include "dialog/formatter_dlg.h"
#include "stats/live_statistics.h"

namespace qm {

void CFormatterDlg::OnChangeTroops() {
  if (m_bInitializing) return;
  UpdateMilitary();
}

// Its callers, the troops' handler and the race's, have checked m_bInitializing.
void CFormatterDlg::UpdateMilitary() {
  const UnitStrengths& strengths = m_pRace->strengths;
  const std::string strDefence =
      live::TotalDefence(strengths, Text(IDC_ELITES), Text(IDC_DEFENSIVE), Text(IDC_SOLDIERS));
  SetText(IDC_DEFPOINTS, strDefence);
  SetText(IDC_DEFACRE, live::Ratio(strDefence, Text(IDC_LAND)));
  SetText(IDC_OFFPOINTS,
          live::TotalOffence(strengths, Text(IDC_ELITES), Text(IDC_OFFENSIVE), Text(IDC_SOLDIERS)));
  SetText(IDC_MILCOST,
          live::MilitaryCost(Text(IDC_ELITES), Text(IDC_DEFENSIVE), Text(IDC_SOLDIERS), Text(IDC_OFFENSIVE)));
  SetText(IDC_WIZACRE, live::Ratio(Text(IDC_WIZARDS), Text(IDC_LAND)));
}

void CFormatterDlg::OnChangeLand() {
  if (m_bInitializing) return;
  OnChangeNetworth();
  OnChangeThieves();
  // The defence total is read back from its label, so the ratio follows whatever the label shows.
  SetText(IDC_DEFACRE, live::Ratio(Text(IDC_DEFPOINTS), Text(IDC_LAND)));
  SetText(IDC_WIZACRE, live::Ratio(Text(IDC_WIZARDS), Text(IDC_LAND)));
}

void CFormatterDlg::OnChangeNetworth() {
  if (m_bInitializing) return;
  SetText(IDC_NWACRE, live::Ratio(Text(IDC_NETWORTH), Text(IDC_LAND)));
}

void CFormatterDlg::OnChangeThieves() {
  if (m_bInitializing) return;
  SetText(IDC_THIEFACRE, live::ThievesRatio(Text(IDC_THIEVES), Text(IDC_LAND)));
}

void CFormatterDlg::OnChangeWizards() {
  if (m_bInitializing) return;
  SetText(IDC_WIZACRE, live::Ratio(Text(IDC_WIZARDS), Text(IDC_LAND)));
}

}  // namespace qm
