/*
 * Walks the entry table once and hands each value to a callback, which ReportToJson uses to fill
 * its object. Errors take a separate path that needs no report.
 */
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

void ForEachJsonValue(
    const MCProvinceReport& report,
    const std::function<void(JsonObject, std::string_view name, std::string_view ansi)>& each) {
  // The checked lookup throws std::out_of_range for an index outside the table, before any value
  // is handed out.
  const Race& race = kRaces.at(static_cast<std::size_t>(report.GetRaceCount()));
  for (const JsonEntry& entry : kJsonEntries) {
    if (entry.unit == UnitName::kNone) {
      each(entry.object, entry.name, report.GetField(entry.field));
    } else {
      each(entry.object, entry.name, UnitNameOf(race, entry.unit));
    }
  }
}

nlohmann::ordered_json ReportToJson(const MCProvinceReport& report) {
  nlohmann::ordered_json json;
  ForEachJsonValue(report, [&json](JsonObject object, std::string_view name, std::string_view ansi) {
    // Indexing creates a group on first use, and ordered_json keeps insertion order, so "units"
    // lands right after the race.
    auto& place =
        object == JsonObject::kReport ? json : json[object == JsonObject::kUnits ? "units" : "statistics"];
    place[std::string(name)] = Utf8(ansi);
  });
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
