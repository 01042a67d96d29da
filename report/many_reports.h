#pragma once
// A text that holds several province reports, one after another: where each begins, and each parsed in
// turn, also while the text is still arriving; and whether the start of a text can be a report at all. It
// reads no stream, writes no output and converts no text (Windows-1252 in, as a report takes it).
// quillmark-quick and the web edition's many-report call are built on it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "report/province_report.h"
#include "report/report_error.h"

namespace qm {

// One report of the text, parsed: exactly one of `report` and `error` is set, for the length of the call.
struct ReportOutcome {
  std::size_t line;                // the 1-based line of the text where the report begins
  const MCProvinceReport* report;  // the report, when it parsed
  const MCVeloriaError* error;     // why it did not parse
};

using EachReport = std::function<void(const ReportOutcome&)>;

// Every report of `text` in order, parsed and handed to `each`; one parsed report is alive at a time. A
// report begins at a line whose first characters, after blanks, are "The Province of", and runs to the
// next such line. A failing report does not stop the others. True when every report parsed.
bool ForEachReport(std::string_view text, const EachReport& each);

// ForEachReport over a text that arrives in pieces of any size: each report is parsed and handed on as soon
// as the line that opens the next one shows where it ends, so that what is held is the report being read,
// never the reports before it. The outcomes are those ForEachReport gives for the whole text.
class ReportStream {
 public:
  explicit ReportStream(EachReport each) : each_(std::move(each)) {}

  void Append(std::string_view piece);
  // The end of the text: its last report is parsed. True when every report parsed.
  bool Finish();

 private:
  enum class LineStart { kOpensReport, kNoReport, kUndecided };
  LineStart ReadLineStart(std::string_view text, std::size_t at);
  void Scan(std::string_view text);
  void Parse(std::string_view piece, std::size_t line);  // a copy of the piece
  void ParseText(std::string text, std::size_t line);    // the text itself

  EachReport each_;
  std::string pending_;         // the text from start_ on that a piece left unfinished
  std::size_t start_ = 0;       // where the report being read (or the text before the first) begins
  std::size_t scan_ = 0;        // where the scan goes on
  bool inLine_ = false;         // scan_ is within a line rather than at its start
  std::size_t line_ = 1;        // the line of scan_
  std::size_t lineBlanks_ = 0;  // the blanks seen at the start of the line at scan_
  std::size_t startLine_ = 1;   // the line of start_
  bool inReport_ = false;       // a line has opened a report
  bool allParsed_ = true;
  // Text before the first report is kept only while it may be one report itself, as it is read when no
  // line opens one; once its start shows that it cannot be, only that start is kept, for its error.
  bool cannotBeOne_ = false;
  std::string refusedStart_;
  std::size_t whiteSpace_ = 0;  // the leading white space seen so far, so that it is looked at once
};

// What the start of a text says about whether the text can be one report, as MCProvinceReport reads one:
// after white space, the words "The Province of". kUndecided while the start is white space and at most
// the first letters of those words.
enum class ReportOpening { kOpens, kCannotOpen, kUndecided };

// `whiteSpace` is how much of `start` is known to be leading white space, as this call leaves it, so that a
// caller that asks again of a longer start of the same text looks at each byte once.
ReportOpening ReadReportOpening(std::string_view start, std::size_t& whiteSpace);

}  // namespace qm
