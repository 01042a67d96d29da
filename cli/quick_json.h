#pragma once
// The JSON form of a parsed report: every field, the race, its unit names and the seven statistics.
// Does not parse; it only reads a report that parsed, or the error of one that did not.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <string_view>

#include "report/province_report.h"
#include "report/report_error.h"

namespace qm::cli {

// The objects of a report's JSON form: the report's own, the race's "units" and the "statistics".
enum class JsonObject { kReport, kUnits, kStatistics };

// Every value of a report's JSON form in its order, with the object and name it has there; the values are
// the report's texts before the OEM step, in Windows-1252. ReportToJson is built on it, and so is the
// JavaScript package, which makes its objects without JSON text in between.
void ForEachJsonValue(
    const MCProvinceReport& report,
    const std::function<void(JsonObject, std::string_view name, std::string_view ansi)>& each);

// Values are the report's texts before the OEM step, converted from Windows-1252 to UTF-8.
nlohmann::ordered_json ReportToJson(const MCProvinceReport& report);

// A report that failed, in its place among the others: {"error": {"code", "message"}, "at": its line}.
nlohmann::ordered_json ErrorToJson(const MCVeloriaError& error, std::size_t line);

}  // namespace qm::cli
