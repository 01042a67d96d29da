#pragma once
// The layout of the full report text: its 26 lines as one table. It does not convert code pages.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// The values a full report text quotes, by name.
enum class SummaryField : std::size_t {
  kNone,  // no value: a fixed label, or the empty line
  kDate,
  kProvince,
  kLeader,
  kRace,
  kLand,
  kPeasants,
  kEmployed,
  kMoney,
  kFood,
  kRunes,
  kNetworth,
  kSoldiers,
  kOffUnitName,
  kOffUnits,
  kDefUnitName,
  kDefUnits,
  kEliteUnitName,
  kEliteUnits,
  kThieves,
  kWizards,
  kBoats,
  kDefencePoints,
  kDefencePerAcre,
  kOffencePoints,
  kThievesPerAcre,
  kNetworthPerAcre,
  kWizardsPerAcre,
  kMilitaryCost,
  kCount
};

using SummaryValues = std::array<std::string_view, static_cast<std::size_t>(SummaryField::kCount)>;

// One line: a label taken from a value (the unit names) or fixed text, then the value and a unit word.
struct SummaryLine {
  SummaryField label;
  std::string_view before;
  SummaryField value;
  std::string_view after;
};

namespace summary_detail {
using F = SummaryField;
inline constexpr std::array<SummaryLine, 26> kFullReportLines = {{
    {F::kNone, "", F::kDate, ""},
    {F::kNone, "Province : ", F::kProvince, ""},
    {F::kNone, "Leader : ", F::kLeader, ""},
    {F::kNone, "Race : ", F::kRace, ""},
    {F::kNone, "Land : ", F::kLand, " Acres"},
    {F::kNone, "Peasants : ", F::kPeasants, ""},
    {F::kNone, "Employed : ", F::kEmployed, "%"},
    {F::kNone, "Money : ", F::kMoney, " GoldCoins"},
    {F::kNone, "Food : ", F::kFood, " Bushels"},
    {F::kNone, "Runes : ", F::kRunes, " Runes"},
    {F::kNone, "Networth : ", F::kNetworth, " GoldCoins"},
    {F::kNone, "Soliders : ", F::kSoldiers, ""},
    {F::kOffUnitName, " : ", F::kOffUnits, ""},
    {F::kDefUnitName, " : ", F::kDefUnits, ""},
    {F::kEliteUnitName, " : ", F::kEliteUnits, ""},
    {F::kNone, "Thieves : ", F::kThieves, ""},
    {F::kNone, "Wizards : ", F::kWizards, ""},
    {F::kNone, "Boats ", F::kBoats, ""},
    {F::kNone, "", F::kNone, ""},
    {F::kNone, "Total Defence Points : ", F::kDefencePoints, " Points"},
    {F::kNone, "Defence To Acre Ratio : ", F::kDefencePerAcre, ""},
    {F::kNone, "Total Offence Points : ", F::kOffencePoints, " Points"},
    {F::kNone, "Thieves To Acre Ratio : ", F::kThievesPerAcre, ""},
    {F::kNone, "NetWorth To Acre Ratio : ", F::kNetworthPerAcre, ""},
    {F::kNone, "Wizard To Acre Ratio : ", F::kWizardsPerAcre, ""},
    {F::kNone, "Military Cost : ", F::kMilitaryCost, ""},
}};
}  // namespace summary_detail
using summary_detail::kFullReportLines;

// The lines of the table in order, each ended by a single line feed (still in the ANSI code page).
std::string BuildFullReportText(const SummaryValues& values);

}  // namespace qm
