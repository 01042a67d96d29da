// The engine's entry points for the JavaScript package: a report text in, each report's summary, values
// or error out. No window, clipboard or file; index.js makes the package's objects and errors.
//
// A call reads the UTF-8 text that index.js wrote into the input buffer, and answers with one block of
// texts (UTF-8, each ending in NUL) and one of numbers (32-bit), whose places qm_summarize gives. For each
// report, in order:
//   a report:   numbers 0, its first line, its summary's length, then for each of kJsonEntries the place
//               (start, length) of its value in the first text; texts: the full report text with the
//               report's own characters (as quillmark-quick --plain writes it) followed by the three unit
//               names, and the full report text as quillmark-quick writes it, or nothing where that is
//               the same
//   an error:   numbers 1, the report's first line, the error's code; texts: its message
//   a failure:  numbers 2, 0, what failed outside the report's own errors (memory, above all); texts: it
// A value's place is counted in bytes of the Windows-1252 text, which are the UTF-16 units of its UTF-8
// form: every Windows-1252 character is one unit. So index.js cuts each value out of the summary without
// any text per value crossing over. No text holds a NUL of its own: the input is cut at its first NUL.
// qm_layout gives, once, each value's object and name.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/quick_json.h"
#include "report/many_reports.h"
#include "report/province_report.h"
#include "report/race_table.h"
#include "report/report_error.h"
#include "text/text_boundary.h"

namespace {

// The answer to the last call, kept until the next one: index.js reads it out at once.
std::string gTexts;
std::vector<std::uint32_t> gNumbers;
// Where the answer stands: texts, their length in bytes, numbers, their count.
std::uint32_t gAnswer[4];

// The input buffer, kept from call to call so that a call costs no allocation.
std::vector<char> gInput;

void Put(std::string_view text) {
  gTexts.append(text);
  gTexts.push_back('\0');
}

void PutNumber(std::size_t number) {
  gNumbers.push_back(static_cast<std::uint32_t>(number));
}

const std::uint32_t* Answer() {
  gAnswer[0] = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(gTexts.data()));
  gAnswer[1] = static_cast<std::uint32_t>(gTexts.size());
  gAnswer[2] = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(gNumbers.data()));
  gAnswer[3] = static_cast<std::uint32_t>(gNumbers.size());
  return gAnswer;
}

void Clear() {
  gTexts.clear();
  gNumbers.clear();
}

// The text as a report takes it, from UTF-8 cut at its first NUL as quillmark-quick reads it: one leading
// byte-order mark dropped, Windows-1252, CR LF line ends, with room for the report's padding.
std::string ReportText(const char* utf8, std::size_t length) {
  return qm::text::LfToCrLf(qm::text::Utf8ToAnsi(std::string_view(utf8, length)),
                            qm::MCProvinceReport::kPadding);
}

void PutReport(const qm::MCProvinceReport& report, std::size_t line, bool plain) {
  const std::string_view ansi = report.AnsiTextView();
  const qm::Race& race = qm::kRaces[static_cast<std::size_t>(report.GetRaceCount())];
  const std::size_t first = gNumbers.size();
  gNumbers.resize(first + 3 + 2 * qm::cli::kJsonEntries.size());
  std::uint32_t* number = gNumbers.data() + first;
  *number++ = 0;
  *number++ = static_cast<std::uint32_t>(line);
  *number++ = static_cast<std::uint32_t>(ansi.size());
  // The unit names follow the summary in the same text, where their places point.
  qm::text::AppendAnsiAsUtf8(gTexts, ansi);
  std::size_t unitAt = ansi.size();
  for (const qm::cli::JsonEntry& entry : qm::cli::kJsonEntries) {
    if (entry.unit == qm::UnitName::kNone) {
      const qm::MCProvinceReport::FieldSpan span = report.GetFieldSpan(entry.field);
      *number++ = static_cast<std::uint32_t>(span.at);
      *number++ = static_cast<std::uint32_t>(span.size);
    } else {
      const std::string_view name = qm::UnitNameOf(race, entry.unit);
      *number++ = static_cast<std::uint32_t>(unitAt);
      *number++ = static_cast<std::uint32_t>(name.size());
      unitAt += name.size();
      gTexts.append(name);
    }
  }
  gTexts.push_back('\0');
  const std::string_view oem = report.TextView();
  Put(plain || oem == ansi ? std::string() : qm::text::AnsiToUtf8(oem));
}

void PutError(const qm::MCVeloriaError& error, std::size_t line) {
  PutNumber(1);
  PutNumber(line);
  PutNumber(static_cast<std::size_t>(error.GetCode()));
  Put(qm::text::AnsiToUtf8(error.GetErrorText()));
}

const std::uint32_t* Failed(const std::exception& e) {
  Clear();
  PutNumber(2);
  PutNumber(0);
  Put(e.what());
  return Answer();
}

}  // namespace

extern "C" {

// The input buffer with room for `size` bytes, which the next call reads; 0 gives its memory back.
EMSCRIPTEN_KEEPALIVE char* qm_input(std::size_t size) {
  if (size == 0) {
    std::vector<char>().swap(gInput);
    return nullptr;
  }
  if (size > gInput.size()) {
    // The old text is not kept: the buffer is asked for before each text is written.
    std::vector<char>().swap(gInput);
    gInput.resize(size);
  }
  return gInput.data();
}

// Each value's object ('r' the report's own, 'u' its units, 's' its statistics) and name, in the order
// of a report's places: "r", "date", "r", "province", ... each ending in NUL.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* qm_layout() {
  Clear();
  for (const qm::cli::JsonEntry& entry : qm::cli::kJsonEntries) {
    Put(entry.object == qm::cli::JsonObject::kReport  ? "r"
        : entry.object == qm::cli::JsonObject::kUnits ? "u"
                                                      : "s");
    Put(entry.name);
  }
  return Answer();
}

// One report, or the error of a text that is none: the first `length` bytes of the input buffer.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* qm_summarize(std::size_t length, int plain) {
  Clear();
  try {
    try {
      const qm::MCProvinceReport report(ReportText(gInput.data(), length));
      PutReport(report, 1, plain != 0);
    } catch (const qm::MCVeloriaError& error) {
      PutError(error, 1);
    }
  } catch (const std::exception& e) {
    return Failed(e);
  }
  return Answer();
}

// Each report of the text in order, as quillmark-quick --all reads them; a text with none is one error.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* qm_summarize_all(std::size_t length, int plain) {
  Clear();
  try {
    const std::string text = ReportText(gInput.data(), length);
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
  return Answer();
}

}  // extern "C"
