#pragma once
// The dialog's tables: which member each check box ticks, Clear's defaults, Paste's fill order and Copy's
// summary lines. Data only; the commands in formatter_*.cpp walk them.

#include <array>
#include <string>
#include <string_view>

#include "dialog/formatter_dlg.h"
#include "report/province_report.h"

namespace qm::formatter {

struct FlagBox {
  BOOL CFormatterDlg::*member;
  int nID;
};

// Declaration order of the members, which is the order of the exchange.
inline constexpr std::array<FlagBox, 25> kFlagBoxes = {{
    {&CFormatterDlg::m_bBoats, IDC_CHECK_BOATS},         {&CFormatterDlg::m_bDate, IDC_CHECK_DATE},
    {&CFormatterDlg::m_bDefAcre, IDC_CHECK_DEFACRE},     {&CFormatterDlg::m_bDefensive, IDC_CHECK_DEFENSIVE},
    {&CFormatterDlg::m_bDefPoints, IDC_CHECK_DEFPOINTS}, {&CFormatterDlg::m_bElites, IDC_CHECK_ELITES},
    {&CFormatterDlg::m_bEmployed, IDC_CHECK_EMPLOYED},   {&CFormatterDlg::m_bFood, IDC_CHECK_FOOD},
    {&CFormatterDlg::m_bLand, IDC_CHECK_LAND},           {&CFormatterDlg::m_bLeader, IDC_CHECK_LEADER},
    {&CFormatterDlg::m_bMilCost, IDC_CHECK_MILCOST},     {&CFormatterDlg::m_bMoney, IDC_CHECK_MONEY},
    {&CFormatterDlg::m_bNetworth, IDC_CHECK_NETWORTH},   {&CFormatterDlg::m_bNwAcre, IDC_CHECK_NWACRE},
    {&CFormatterDlg::m_bOffensive, IDC_CHECK_OFFENSIVE}, {&CFormatterDlg::m_bOffPoints, IDC_CHECK_OFFPOINTS},
    {&CFormatterDlg::m_bPeasants, IDC_CHECK_PEASANTS},   {&CFormatterDlg::m_bProvince, IDC_CHECK_PROVINCE},
    {&CFormatterDlg::m_bRace, IDC_CHECK_RACE},           {&CFormatterDlg::m_bRunes, IDC_CHECK_RUNES},
    {&CFormatterDlg::m_bSoldiers, IDC_CHECK_SOLDIERS},   {&CFormatterDlg::m_bThiefAcre, IDC_CHECK_THIEFACRE},
    {&CFormatterDlg::m_bThieves, IDC_CHECK_THIEVES},     {&CFormatterDlg::m_bWizAcre, IDC_CHECK_WIZACRE},
    {&CFormatterDlg::m_bWizards, IDC_CHECK_WIZARDS},
}};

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

struct FillField {
  int nID;
  std::string (MCProvinceReport::*getter)() const;
};

// Paste writes the report's texts in this order.
inline constexpr std::array<FillField, 24> kPasteFields = {{
    {IDC_PROVINCE, &MCProvinceReport::GetProvince},
    {IDC_LAND, &MCProvinceReport::GetLand},
    {IDC_NETWORTH, &MCProvinceReport::GetNetworth},
    {IDC_MONEY, &MCProvinceReport::GetMoney},
    {IDC_PEASANTS, &MCProvinceReport::GetPeasants},
    {IDC_EMPLOYED, &MCProvinceReport::GetEmployed},
    {IDC_RUNES, &MCProvinceReport::GetRunes},
    {IDC_FOOD, &MCProvinceReport::GetFood},
    {IDC_LEADER, &MCProvinceReport::GetLeader},
    {IDC_DATE, &MCProvinceReport::GetDate},
    {IDC_SOLDIERS, &MCProvinceReport::GetSoldiers},
    {IDC_OFFENSIVE, &MCProvinceReport::GetOffUnits},
    {IDC_DEFENSIVE, &MCProvinceReport::GetDefUnits},
    {IDC_ELITES, &MCProvinceReport::GetEliteUnits},
    {IDC_THIEVES, &MCProvinceReport::GetThieves},
    {IDC_WIZARDS, &MCProvinceReport::GetWizards},
    {IDC_BOATS, &MCProvinceReport::GetBoats},
    {IDC_OFFPOINTS, &MCProvinceReport::GetOffencePoints},
    {IDC_DEFPOINTS, &MCProvinceReport::GetDefencePoints},
    {IDC_DEFACRE, &MCProvinceReport::GetDefencePerAcre},
    {IDC_THIEFACRE, &MCProvinceReport::GetThievesPerAcre},
    {IDC_NWACRE, &MCProvinceReport::GetNetworthPerAcre},
    {IDC_WIZACRE, &MCProvinceReport::GetWizardsPerAcre},
    {IDC_MILCOST, &MCProvinceReport::GetMilitaryCost},
}};

// One line of Copy's summary: the label (the caption of captionID first, when it is not 0), the value
// (the text of valueID, or the selected race when it is 0), the suffix and a line feed.
struct CopyLine {
  BOOL CFormatterDlg::*member;
  int captionID;
  std::string_view label;
  int valueID;
  std::string_view suffix;
};

inline constexpr int kRaceValue = 0;

inline constexpr std::array<CopyLine, 25> kCopyLines = {{
    {&CFormatterDlg::m_bDate, 0, "", IDC_DATE, ""},
    {&CFormatterDlg::m_bProvince, 0, "Province : ", IDC_PROVINCE, ""},
    {&CFormatterDlg::m_bLeader, 0, "Leader : ", IDC_LEADER, ""},
    {&CFormatterDlg::m_bRace, 0, "Race : ", kRaceValue, ""},
    {&CFormatterDlg::m_bLand, 0, "Land : ", IDC_LAND, " Acres"},
    {&CFormatterDlg::m_bPeasants, 0, "Peasants : ", IDC_PEASANTS, ""},
    {&CFormatterDlg::m_bEmployed, 0, "Employed : ", IDC_EMPLOYED, "%"},
    {&CFormatterDlg::m_bMoney, 0, "Money : ", IDC_MONEY, " GoldCoins"},
    {&CFormatterDlg::m_bFood, 0, "Food : ", IDC_FOOD, " Bushels"},
    {&CFormatterDlg::m_bRunes, 0, "Runes : ", IDC_RUNES, " Runes"},
    {&CFormatterDlg::m_bNetworth, 0, "Networth : ", IDC_NETWORTH, " GoldCoins"},
    {&CFormatterDlg::m_bSoldiers, 0, "Soliders : ", IDC_SOLDIERS, ""},
    {&CFormatterDlg::m_bOffensive, IDC_CHECK_OFFENSIVE, " ", IDC_OFFENSIVE, ""},
    {&CFormatterDlg::m_bDefensive, IDC_CHECK_DEFENSIVE, " ", IDC_DEFENSIVE, ""},
    {&CFormatterDlg::m_bElites, IDC_CHECK_ELITES, " ", IDC_ELITES, ""},
    {&CFormatterDlg::m_bThieves, 0, "Thieves : ", IDC_THIEVES, ""},
    {&CFormatterDlg::m_bWizards, 0, "Wizards : ", IDC_WIZARDS, ""},
    {&CFormatterDlg::m_bBoats, 0, "Boats : ", IDC_BOATS, ""},
    {&CFormatterDlg::m_bDefPoints, 0, "\nTotal Defence Points : ", IDC_DEFPOINTS, " Points"},
    {&CFormatterDlg::m_bDefAcre, 0, "Defence To Acre Ratio : ", IDC_DEFACRE, ""},
    {&CFormatterDlg::m_bOffPoints, 0, "Total Offence Points : ", IDC_OFFPOINTS, " Points"},
    {&CFormatterDlg::m_bThiefAcre, 0, "Thieves To Acre Ratio : ", IDC_THIEFACRE, ""},
    {&CFormatterDlg::m_bNwAcre, 0, "NetWorth To Acre Ratio : ", IDC_NWACRE, ""},
    {&CFormatterDlg::m_bWizAcre, 0, "Wizard To Acre Ratio : ", IDC_WIZACRE, ""},
    {&CFormatterDlg::m_bMilCost, 0, "Military Cost : ", IDC_MILCOST, ""},
}};

}  // namespace qm::formatter
