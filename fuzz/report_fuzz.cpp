// Builds reports from arbitrary bytes, as given and as the platform's text boundary hands them over, and
// aborts unless each gives a full report text of 26 LF-ended lines or a listed error with its message.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "report/province_report.h"
#include "report/report_error.h"
#include "text/text_boundary.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "contract broken: %s\n", what);
    std::abort();
  }
}

bool IsListed(const qm::MCVeloriaError& error) {
  const int code = error.GetCode();
  const std::string message = error.GetErrorText();
  return std::any_of(qm::kReportFaults.begin(), qm::kReportFaults.end(),
                     [&](const qm::ReportFaultText& entry) {
                       const bool codeFits = entry.nCode != 0 ? entry.nCode == code : code >= 6 && code <= 19;
                       return codeFits && entry.message == message;
                     });
}

void Check(std::string text) {
  try {
    const qm::MCProvinceReport report(std::move(text));
    const std::string summary = report.GetText();
    Require(std::count(summary.begin(), summary.end(), '\n') == 26, "26 lines");
    Require(!summary.empty() && summary.back() == '\n', "ends with a line feed");
    Require(summary.find('\r') == std::string::npos, "no carriage return");
    const int race = report.GetRaceCount();
    Require(race >= 0 && race <= 6, "race index");
  } catch (const qm::MCVeloriaError& error) {
    Require(IsListed(error), "a listed error");
    Require(error.GetCode() != 99, "no race-count failure from the constructor");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(std::string(bytes));
  Check(qm::text::FromPlatform(bytes));
  return 0;
}
