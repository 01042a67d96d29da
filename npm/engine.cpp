// The engine's two entry points for the JavaScript package: a report text in, the JSON of its summary (or
// of each report's) out. No window, clipboard or file; index.js makes the package's objects and errors.

#include <emscripten/emscripten.h>

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "cli/quick_json.h"
#include "report/many_reports.h"
#include "report/province_report.h"
#include "report/report_error.h"
#include "text/text_boundary.h"

namespace {

// The result of the last call, kept until the next one: index.js copies it out at once.
std::string gResult;

const char* Keep(const nlohmann::ordered_json& json) {
  gResult = json.dump();
  return gResult.c_str();
}

// The text as a report takes it, from UTF-8 cut at its first NUL as quillmark-quick reads it: one leading
// byte-order mark dropped, Windows-1252, CR LF line ends, with room for the report's padding.
std::string ReportText(const char* utf8) {
  return qm::text::LfToCrLf(qm::text::Utf8ToAnsi(utf8), qm::MCProvinceReport::kPadding);
}

// A parsed report: its full report text as quillmark-quick writes it (the code page 437 step, or the
// report's own characters when plain) and its --json object.
nlohmann::ordered_json Summary(const qm::MCProvinceReport& report, bool plain) {
  nlohmann::ordered_json json;
  json["summary"] = qm::text::ToPlatform(plain ? report.GetAnsiText() : report.GetText());
  json["report"] = qm::cli::ReportToJson(report);
  return json;
}

// What failed outside the report's own errors (memory, above all), for index.js to throw as it is.
const char* Failure(const std::exception& e) {
  nlohmann::ordered_json json;
  json["failure"] = e.what();
  return Keep(json);
}

}  // namespace

extern "C" {

// {"summary", "report"} for a report, or {"error": {"code", "message"}, "at": 1} for a text that is none.
EMSCRIPTEN_KEEPALIVE const char* qm_summarize(const char* utf8, int plain) {
  try {
    try {
      const qm::MCProvinceReport report(ReportText(utf8));
      return Keep(Summary(report, plain != 0));
    } catch (const qm::MCVeloriaError& error) {
      return Keep(qm::cli::ErrorToJson(error, 1));
    }
  } catch (const std::exception& e) {
    return Failure(e);
  }
}

// An array with each report of the text in order: a report's summary with "at", its first line, or the
// error of one that did not parse, as qm_summarize gives them.
EMSCRIPTEN_KEEPALIVE const char* qm_summarize_all(const char* utf8, int plain) {
  try {
    const std::string text = ReportText(utf8);
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    qm::ForEachReport(text, [&all, plain](const qm::ReportOutcome& outcome) {
      if (outcome.report == nullptr) {
        all.push_back(qm::cli::ErrorToJson(*outcome.error, outcome.line));
        return;
      }
      nlohmann::ordered_json json = Summary(*outcome.report, plain != 0);
      json["at"] = outcome.line;
      all.push_back(std::move(json));
    });
    return Keep(all);
  } catch (const std::exception& e) {
    return Failure(e);
  }
}

}  // extern "C"
