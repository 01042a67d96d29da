// The engine's entry points for the JavaScript package: a report text in, each report's summary, values
// or error out. No window, clipboard or file; index.js makes the package's objects and errors.
//
// The answer is a list of UTF-8 strings, each ending in NUL, read by index.js in this order:
//   a report:   "R", its first line, its full report text, the count of values, then for each value its
//               object ("r" the report's own, "u" its units, "s" its statistics), its name and its text
//   an error:   "E", the report's first line, the error's code, its message
//   a failure:  "F", what failed outside the report's own errors (memory, above all)
// No string holds a NUL of its own: the text is cut at its first NUL before it is read.

#include <emscripten/emscripten.h>

#include <exception>
#include <string>
#include <string_view>

#include "cli/quick_json.h"
#include "report/many_reports.h"
#include "report/province_report.h"
#include "report/report_error.h"
#include "text/text_boundary.h"

namespace {

// The answer to the last call, kept until the next one: index.js copies it out at once.
std::string gAnswer;

void Put(std::string_view text) {
  gAnswer.append(text);
  gAnswer.push_back('\0');
}

void PutAnsi(std::string_view ansi) {
  Put(qm::text::AnsiToUtf8(ansi));
}

// The text as a report takes it, from UTF-8 cut at its first NUL as quillmark-quick reads it: one leading
// byte-order mark dropped, Windows-1252, CR LF line ends, with room for the report's padding.
std::string ReportText(const char* utf8) {
  return qm::text::LfToCrLf(qm::text::Utf8ToAnsi(utf8), qm::MCProvinceReport::kPadding);
}

// A parsed report: its full report text as quillmark-quick writes it (the code page 437 step, or the
// report's own characters when plain) and the values of its --json form.
void PutReport(const qm::MCProvinceReport& report, std::size_t line, bool plain) {
  Put("R");
  Put(std::to_string(line));
  PutAnsi(plain ? report.GetAnsiText() : report.GetText());
  std::string values;
  std::size_t count = 0;
  qm::cli::ForEachJsonValue(
      report, [&values, &count](qm::cli::JsonObject object, std::string_view name, std::string_view ansi) {
        values += object == qm::cli::JsonObject::kReport  ? 'r'
                  : object == qm::cli::JsonObject::kUnits ? 'u'
                                                          : 's';
        values += '\0';
        values.append(name);
        values += '\0';
        values += qm::text::AnsiToUtf8(ansi);
        values += '\0';
        ++count;
      });
  Put(std::to_string(count));
  gAnswer += values;
}

void PutError(const qm::MCVeloriaError& error, std::size_t line) {
  Put("E");
  Put(std::to_string(line));
  Put(std::to_string(error.GetCode()));
  PutAnsi(error.GetErrorText());
}

const char* Failed(const std::exception& e) {
  gAnswer.clear();
  Put("F");
  Put(e.what());
  return gAnswer.data();
}

}  // namespace

extern "C" {

// One report, or the error of a text that is none.
EMSCRIPTEN_KEEPALIVE const char* qm_summarize(const char* utf8, int plain) {
  gAnswer.clear();
  try {
    try {
      const qm::MCProvinceReport report(ReportText(utf8));
      PutReport(report, 1, plain != 0);
    } catch (const qm::MCVeloriaError& error) {
      PutError(error, 1);
    }
  } catch (const std::exception& e) {
    return Failed(e);
  }
  return gAnswer.data();
}

// Each report of the text in order, as quillmark-quick --all reads them; a text with none is one error.
EMSCRIPTEN_KEEPALIVE const char* qm_summarize_all(const char* utf8, int plain) {
  gAnswer.clear();
  try {
    const std::string text = ReportText(utf8);
    qm::ForEachReport(text, [plain](const qm::ReportOutcome& outcome) {
      if (outcome.report != nullptr) {
        PutReport(*outcome.report, outcome.line, plain != 0);
      } else {
        PutError(*outcome.error, outcome.line);
      }
    });
  } catch (const std::exception& e) {
    return Failed(e);
  }
  return gAnswer.data();
}

// The length in bytes of the last answer.
EMSCRIPTEN_KEEPALIVE std::size_t qm_answer_size() {
  return gAnswer.size();
}

}  // extern "C"
