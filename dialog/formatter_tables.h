#pragma once
// The dialog's tables: the controls of each report field (its check box, the member that holds its tick,
// the control that shows it) and Clear's defaults. Data only; the commands walk them. The fields' labels,
// suffixes and order in a summary are the report's own table, report/report_fields.h.

#include <array>
#include <string>
#include <string_view>

#include "dialog/formatter_dlg.h"
#include "report/report_fields.h"

namespace qm::formatter {

struct ControlText {
  int nID;
  std::string_view text;
};

// Clear's field texts, in the order they are written.
inline constexpr std::array<ControlText, 17> kClearFields = {{
    {IDC_PROVINCE, "Unknown"},
    {IDC_LAND, "1"},
    {IDC_NETWORTH, "1"},
    {IDC_MONEY, "0"},
    {IDC_PEASANTS, "0"},
    {IDC_EMPLOYED, "0%"},
    {IDC_RUNES, "0"},
    {IDC_FOOD, "0"},
    {IDC_LEADER, "Unknown"},
    {IDC_DATE, "Unknown"},
    {IDC_SOLDIERS, "0"},
    {IDC_OFFENSIVE, "0"},
    {IDC_DEFENSIVE, "0"},
    {IDC_ELITES, "0"},
    {IDC_THIEVES, "0"},
    {IDC_WIZARDS, "0"},
    {IDC_BOATS, "0"},
}};

// Clear's statistics labels: these before the unit captions are written, the last two after. The default
// networth per acre has one decimal where computed ratios have two.
inline constexpr std::array<ControlText, 5> kClearLabelsFirst = {{
    {IDC_OFFPOINTS, "0"},
    {IDC_DEFPOINTS, "0"},
    {IDC_DEFACRE, "0.00"},
    {IDC_NWACRE, "1.0"},
    {IDC_THIEFACRE, "0.00"},
}};
inline constexpr std::array<ControlText, 2> kClearLabelsLast = {{
    {IDC_WIZACRE, "0.00"},
    {IDC_MILCOST, "0 GoldCoins"},
}};

// A field's controls in the dialog. Copy writes the report's label for the field but where copyLabel says
// otherwise: on purpose, its boats line has the colon that the full report text lacks, and its unit lines
// take the check box's caption (the unit's name and " :") and a blank in place of the name and " : ".
struct FieldControls {
  ReportField field;
  BOOL CFormatterDlg::*tick;
  int checkID;  // the field's check box
  int valueID;  // the control that shows the field's text; kRaceValue for the race, shown by the list
  std::string_view copyLabel;
};

inline constexpr int kRaceValue = 0;

namespace tables_detail {
using F = ReportField;
using D = CFormatterDlg;
// In the order in which Paste writes the report's texts; the race comes last, as Paste selects it in the
// list instead of writing it.
inline constexpr std::array<FieldControls, kReportFieldCount> kFieldControls = {{
    {F::kProvince, &D::m_bProvince, IDC_CHECK_PROVINCE, IDC_PROVINCE, ""},
    {F::kLand, &D::m_bLand, IDC_CHECK_LAND, IDC_LAND, ""},
    {F::kNetworth, &D::m_bNetworth, IDC_CHECK_NETWORTH, IDC_NETWORTH, ""},
    {F::kMoney, &D::m_bMoney, IDC_CHECK_MONEY, IDC_MONEY, ""},
    {F::kPeasants, &D::m_bPeasants, IDC_CHECK_PEASANTS, IDC_PEASANTS, ""},
    {F::kEmployed, &D::m_bEmployed, IDC_CHECK_EMPLOYED, IDC_EMPLOYED, ""},
    {F::kRunes, &D::m_bRunes, IDC_CHECK_RUNES, IDC_RUNES, ""},
    {F::kFood, &D::m_bFood, IDC_CHECK_FOOD, IDC_FOOD, ""},
    {F::kLeader, &D::m_bLeader, IDC_CHECK_LEADER, IDC_LEADER, ""},
    {F::kDate, &D::m_bDate, IDC_CHECK_DATE, IDC_DATE, ""},
    {F::kSoldiers, &D::m_bSoldiers, IDC_CHECK_SOLDIERS, IDC_SOLDIERS, ""},
    {F::kOffUnits, &D::m_bOffensive, IDC_CHECK_OFFENSIVE, IDC_OFFENSIVE, " "},
    {F::kDefUnits, &D::m_bDefensive, IDC_CHECK_DEFENSIVE, IDC_DEFENSIVE, " "},
    {F::kEliteUnits, &D::m_bElites, IDC_CHECK_ELITES, IDC_ELITES, " "},
    {F::kThieves, &D::m_bThieves, IDC_CHECK_THIEVES, IDC_THIEVES, ""},
    {F::kWizards, &D::m_bWizards, IDC_CHECK_WIZARDS, IDC_WIZARDS, ""},
    {F::kBoats, &D::m_bBoats, IDC_CHECK_BOATS, IDC_BOATS, "Boats : "},
    {F::kOffencePoints, &D::m_bOffPoints, IDC_CHECK_OFFPOINTS, IDC_OFFPOINTS, ""},
    {F::kDefencePoints, &D::m_bDefPoints, IDC_CHECK_DEFPOINTS, IDC_DEFPOINTS, ""},
    {F::kDefencePerAcre, &D::m_bDefAcre, IDC_CHECK_DEFACRE, IDC_DEFACRE, ""},
    {F::kThievesPerAcre, &D::m_bThiefAcre, IDC_CHECK_THIEFACRE, IDC_THIEFACRE, ""},
    {F::kNetworthPerAcre, &D::m_bNwAcre, IDC_CHECK_NWACRE, IDC_NWACRE, ""},
    {F::kWizardsPerAcre, &D::m_bWizAcre, IDC_CHECK_WIZACRE, IDC_WIZACRE, ""},
    {F::kMilitaryCost, &D::m_bMilCost, IDC_CHECK_MILCOST, IDC_MILCOST, ""},
    {F::kRace, &D::m_bRace, IDC_CHECK_RACE, kRaceValue, ""},
}};

// The row of each field, by ReportField: Copy walks the fields in the report's order.
inline constexpr std::array<std::size_t, kReportFieldCount> kRowOfField = [] {
  std::array<std::size_t, kReportFieldCount> rows{};
  for (std::size_t i = 0; i < kFieldControls.size(); ++i) rows[FieldIndex(kFieldControls[i].field)] = i;
  return rows;
}();

constexpr bool EachFieldOnce() {
  std::array<int, kReportFieldCount> seen{};
  for (const FieldControls& row : kFieldControls) ++seen[FieldIndex(row.field)];
  for (int count : seen) {
    if (count != 1) return false;
  }
  return true;
}
static_assert(EachFieldOnce(), "kFieldControls holds every report field once");
}  // namespace tables_detail
using tables_detail::kFieldControls;

constexpr const FieldControls& ControlsOf(ReportField field) {
  return kFieldControls[tables_detail::kRowOfField[FieldIndex(field)]];
}

}  // namespace qm::formatter
