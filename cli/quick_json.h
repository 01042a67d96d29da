#pragma once
// The JSON form of a parsed report: every field, the race, its unit names and the seven statistics.
// Does not parse; it only reads a report that parsed, or the error of one that did not.

#include <nlohmann/json.hpp>

#include <cstddef>

#include "report/province_report.h"
#include "report/report_error.h"

namespace qm::cli {

// Values are the report's texts before the OEM step, converted from Windows-1252 to UTF-8.
nlohmann::ordered_json ReportToJson(const MCProvinceReport& report);

// A report that failed, in its place among the others: {"error": {"code", "message"}, "at": its line}.
nlohmann::ordered_json ErrorToJson(const MCVeloriaError& error, std::size_t line);

}  // namespace qm::cli
