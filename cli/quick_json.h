#pragma once
// The JSON form of a parsed report: every field, the race, its unit names and the seven statistics.
// Does not parse; it only reads a report that parsed.

#include <nlohmann/json.hpp>

#include "report/province_report.h"

namespace qm::cli {

// Values are the report's texts before the OEM step, converted from Windows-1252 to UTF-8.
nlohmann::ordered_json ReportToJson(const MCProvinceReport& report);

}  // namespace qm::cli
