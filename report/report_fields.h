#pragma once
// The report's fields as one table, in the order of the full report text: each field's line there (label
// and suffix) and its name in the filter's JSON. Data only: it reads no report and shows nothing.

#include <array>
#include <cstddef>
#include <string_view>

namespace qm {

// The 25 fields of a report, in the order of the full report text.
enum class ReportField : std::size_t {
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
  kOffUnits,
  kDefUnits,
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
};

inline constexpr std::size_t kReportFieldCount = 25;

constexpr std::size_t FieldIndex(ReportField field) {
  return static_cast<std::size_t>(field);
}

// The race's unit whose name stands before a field's label.
enum class UnitName { kNone, kOffence, kDefence, kElite };

// Where the filter's JSON puts a field: in the object itself or in its "statistics".
enum class JsonPlace { kTop, kStatistics };

struct ReportFieldInfo {
  ReportField field;
  UnitName unit;
  bool blankLineBefore;     // the one empty line, between the report's own figures and the statistics
  std::string_view label;   // before the value, after the unit's name where there is one
  std::string_view suffix;  // after the value
  std::string_view jsonName;
  JsonPlace jsonPlace;
};

namespace report_fields_detail {
using F = ReportField;
using U = UnitName;
using J = JsonPlace;
// The odd texts are the full report text's own: "Soliders", "Boats " without a colon (Copy writes "Boats : ",
// see the dialog's table), "GoldCoins" in one word, "NetWorth" and the singular "Wizard".
inline constexpr std::array<ReportFieldInfo, kReportFieldCount> kReportFields = {{
    {F::kDate, U::kNone, false, "", "", "date", J::kTop},
    {F::kProvince, U::kNone, false, "Province : ", "", "province", J::kTop},
    {F::kLeader, U::kNone, false, "Leader : ", "", "leader", J::kTop},
    {F::kRace, U::kNone, false, "Race : ", "", "race", J::kTop},
    {F::kLand, U::kNone, false, "Land : ", " Acres", "land", J::kTop},
    {F::kPeasants, U::kNone, false, "Peasants : ", "", "peasants", J::kTop},
    {F::kEmployed, U::kNone, false, "Employed : ", "%", "employed", J::kTop},
    {F::kMoney, U::kNone, false, "Money : ", " GoldCoins", "money", J::kTop},
    {F::kFood, U::kNone, false, "Food : ", " Bushels", "food", J::kTop},
    {F::kRunes, U::kNone, false, "Runes : ", " Runes", "runes", J::kTop},
    {F::kNetworth, U::kNone, false, "Networth : ", " GoldCoins", "networth", J::kTop},
    {F::kSoldiers, U::kNone, false, "Soliders : ", "", "soldiers", J::kTop},
    {F::kOffUnits, U::kOffence, false, " : ", "", "offUnits", J::kTop},
    {F::kDefUnits, U::kDefence, false, " : ", "", "defUnits", J::kTop},
    {F::kEliteUnits, U::kElite, false, " : ", "", "eliteUnits", J::kTop},
    {F::kThieves, U::kNone, false, "Thieves : ", "", "thieves", J::kTop},
    {F::kWizards, U::kNone, false, "Wizards : ", "", "wizards", J::kTop},
    {F::kBoats, U::kNone, false, "Boats ", "", "boats", J::kTop},
    {F::kDefencePoints, U::kNone, true, "Total Defence Points : ", " Points", "defencePoints",
     J::kStatistics},
    {F::kDefencePerAcre, U::kNone, false, "Defence To Acre Ratio : ", "", "defencePerAcre", J::kStatistics},
    {F::kOffencePoints, U::kNone, false, "Total Offence Points : ", " Points", "offencePoints",
     J::kStatistics},
    {F::kThievesPerAcre, U::kNone, false, "Thieves To Acre Ratio : ", "", "thievesPerAcre", J::kStatistics},
    {F::kNetworthPerAcre, U::kNone, false, "NetWorth To Acre Ratio : ", "", "networthPerAcre",
     J::kStatistics},
    {F::kWizardsPerAcre, U::kNone, false, "Wizard To Acre Ratio : ", "", "wizardsPerAcre", J::kStatistics},
    {F::kMilitaryCost, U::kNone, false, "Military Cost : ", "", "militaryCost", J::kStatistics},
}};

constexpr bool InFieldOrder() {
  for (std::size_t i = 0; i < kReportFields.size(); ++i) {
    if (FieldIndex(kReportFields[i].field) != i) return false;
  }
  return true;
}
static_assert(InFieldOrder(), "kReportFields is indexed by ReportField");
}  // namespace report_fields_detail
using report_fields_detail::kReportFields;

}  // namespace qm
