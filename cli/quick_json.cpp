#include "cli/quick_json.h"

#include <string>

#include "report/race_table.h"
#include "report/report_fields.h"
#include "text/text_boundary.h"

namespace qm::cli {
namespace {

std::string Utf8(std::string_view ansi) {
  return text::AnsiToUtf8(ansi);
}

}  // namespace

nlohmann::ordered_json ReportToJson(const MCProvinceReport& report) {
  const Race& race = kRaces.at(static_cast<std::size_t>(report.GetRaceCount()));
  nlohmann::ordered_json json;
  for (const ReportFieldInfo& info : kReportFields) {
    auto& object = info.jsonPlace == JsonPlace::kStatistics ? json["statistics"] : json;
    object[std::string(info.jsonName)] = Utf8(report.GetField(info.field));
    // The unit names stand beside the race: the report keeps them with its race, not as fields.
    if (info.field == ReportField::kRace) {
      auto& units = json["units"];
      units["offence"] = Utf8(race.offUnit);
      units["defence"] = Utf8(race.defUnit);
      units["elite"] = Utf8(race.eliteUnit);
    }
  }
  return json;
}

nlohmann::ordered_json ErrorToJson(const MCVeloriaError& error, std::size_t line) {
  nlohmann::ordered_json json;
  json["error"]["code"] = error.GetCode();
  json["error"]["message"] = Utf8(error.GetErrorText());
  json["at"] = line;
  return json;
}

}  // namespace qm::cli
