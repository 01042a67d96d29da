#include "cli/quick_json.h"

#include <string>

#include "report/race_table.h"
#include "text/text_boundary.h"

namespace qm::cli {
namespace {

// Key and getter of each report text, in the order of the full report text.
struct TextField {
  const char* key;
  std::string (MCProvinceReport::*get)() const;
};

constexpr TextField kHeader[] = {
    {"date", &MCProvinceReport::GetDate},
    {"province", &MCProvinceReport::GetProvince},
    {"leader", &MCProvinceReport::GetLeader},
};

constexpr TextField kFigures[] = {
    {"land", &MCProvinceReport::GetLand},
    {"peasants", &MCProvinceReport::GetPeasants},
    {"employed", &MCProvinceReport::GetEmployed},
    {"money", &MCProvinceReport::GetMoney},
    {"food", &MCProvinceReport::GetFood},
    {"runes", &MCProvinceReport::GetRunes},
    {"networth", &MCProvinceReport::GetNetworth},
    {"soldiers", &MCProvinceReport::GetSoldiers},
    {"offUnits", &MCProvinceReport::GetOffUnits},
    {"defUnits", &MCProvinceReport::GetDefUnits},
    {"eliteUnits", &MCProvinceReport::GetEliteUnits},
    {"thieves", &MCProvinceReport::GetThieves},
    {"wizards", &MCProvinceReport::GetWizards},
    {"boats", &MCProvinceReport::GetBoats},
};

constexpr TextField kStatistics[] = {
    {"defencePoints", &MCProvinceReport::GetDefencePoints},
    {"defencePerAcre", &MCProvinceReport::GetDefencePerAcre},
    {"offencePoints", &MCProvinceReport::GetOffencePoints},
    {"thievesPerAcre", &MCProvinceReport::GetThievesPerAcre},
    {"networthPerAcre", &MCProvinceReport::GetNetworthPerAcre},
    {"wizardsPerAcre", &MCProvinceReport::GetWizardsPerAcre},
    {"militaryCost", &MCProvinceReport::GetMilitaryCost},
};

std::string Utf8(std::string_view ansi) {
  return text::AnsiToUtf8(ansi);
}

}  // namespace

nlohmann::ordered_json ReportToJson(const MCProvinceReport& report) {
  nlohmann::ordered_json json;
  for (const auto& field : kHeader) json[field.key] = Utf8((report.*field.get)());
  const Race& race = kRaces.at(static_cast<std::size_t>(report.GetRaceCount()));
  json["race"] = Utf8(race.name);
  auto& units = json["units"];
  units["offence"] = Utf8(race.offUnit);
  units["defence"] = Utf8(race.defUnit);
  units["elite"] = Utf8(race.eliteUnit);
  for (const auto& field : kFigures) json[field.key] = Utf8((report.*field.get)());
  auto& statistics = json["statistics"];
  for (const auto& field : kStatistics) statistics[field.key] = Utf8((report.*field.get)());
  return json;
}

}  // namespace qm::cli
