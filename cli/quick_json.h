#pragma once
// The JSON form of a parsed report: every field, the race, its unit names and the seven statistics.
// Does not parse; it only reads a report that parsed, or the error of one that did not.

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "report/province_report.h"
#include "report/report_error.h"
#include "report/report_fields.h"

namespace qm::cli {

// The objects of a report's JSON form: the report's own, the race's "units" and the "statistics".
enum class JsonObject { kReport, kUnits, kStatistics };

// One value of a report's JSON form: its object and name there, and what it holds: a field of the report,
// or (where `unit` is not UnitName::kNone) the name of one of the race's units.
struct JsonEntry {
  JsonObject object;
  std::string_view name;
  ReportField field;
  UnitName unit;
};

// The values of a report's JSON form in their order: the fields in the full report text's order, with the
// unit names beside the race, since the report keeps them with its race, not as fields.
inline constexpr std::array<JsonEntry, kReportFieldCount + 3> kJsonEntries = [] {
  std::array<JsonEntry, kReportFieldCount + 3> entries{};
  std::size_t next = 0;
  for (const ReportFieldInfo& info : kReportFields) {
    entries[next++] = {
        info.jsonPlace == JsonPlace::kStatistics ? JsonObject::kStatistics : JsonObject::kReport,
        info.jsonName, info.field, UnitName::kNone};
    if (info.field == ReportField::kRace) {
      entries[next++] = {JsonObject::kUnits, "offence", info.field, UnitName::kOffence};
      entries[next++] = {JsonObject::kUnits, "defence", info.field, UnitName::kDefence};
      entries[next++] = {JsonObject::kUnits, "elite", info.field, UnitName::kElite};
    }
  }
  return entries;
}();

// Every value of a report's JSON form in its order, with the object and name it has there; the values are
// the report's texts before the OEM step, in Windows-1252. ReportToJson is built on it.
void ForEachJsonValue(
    const MCProvinceReport& report,
    const std::function<void(JsonObject, std::string_view name, std::string_view ansi)>& each);

// Values are the report's texts before the OEM step, converted from Windows-1252 to UTF-8.
nlohmann::ordered_json ReportToJson(const MCProvinceReport& report);

// A report that failed, in its place among the others: {"error": {"code", "message"}, "at": its line}.
nlohmann::ordered_json ErrorToJson(const MCVeloriaError& error, std::size_t line);

}  // namespace qm::cli
