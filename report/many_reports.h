#pragma once
// A text that holds several province reports, one after another: where each begins, and each parsed in
// turn. It reads no stream, writes no output and converts no text (Windows-1252 in, as a report takes it).
// quillmark-quick --all and the web edition's many-report call are built on ForEachReport.

#include <cstddef>
#include <functional>
#include <string_view>

#include "report/province_report.h"
#include "report/report_error.h"

namespace qm {

// One report of the text, parsed: exactly one of `report` and `error` is set, for the length of the call.
struct ReportOutcome {
  std::size_t line;                // the 1-based line of the text where the report begins
  const MCProvinceReport* report;  // the report, when it parsed
  const MCVeloriaError* error;     // why it did not parse
};

// Every report of `text` in order, parsed and handed to `each`; one parsed report is alive at a time. A
// report begins at a line whose first characters, after blanks, are "The Province of", and runs to the
// next such line. A failing report does not stop the others. True when every report parsed.
bool ForEachReport(std::string_view text, const std::function<void(const ReportOutcome&)>& each);

}  // namespace qm
