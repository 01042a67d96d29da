#include "report/many_reports.h"

#include <cstring>
#include <string>
#include <utility>

namespace qm {

namespace {

constexpr std::string_view kOpening = "The Province of";

// True when the line starting at `at` opens a report: blanks, then the opening words.
bool OpensReport(std::string_view text, std::size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  return text.substr(at).starts_with(kOpening);
}

// The index just after the next LF at or after `from`, or text.size().
std::size_t NextLine(std::string_view text, std::size_t from) {
  const void* lf = std::memchr(text.data() + from, '\n', text.size() - from);
  return lf == nullptr ? text.size()
                       : static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1;
}

// Parses one report's text and hands the outcome on; true when it parsed.
bool Parse(std::string_view piece, std::size_t line, const std::function<void(const ReportOutcome&)>& each) {
  std::string text;
  text.reserve(piece.size() + MCProvinceReport::kPadding);  // so that the report appends without a copy
  text.assign(piece);
  try {
    const MCProvinceReport report(std::move(text));
    each({line, &report, nullptr});
    return true;
  } catch (const MCVeloriaError& error) {
    each({line, nullptr, &error});
    return false;
  }
}

}  // namespace

bool ForEachReport(std::string_view text, const std::function<void(const ReportOutcome&)>& each) {
  bool allParsed = true;
  // Text before the first report is a message's greeting or a file's heading, which people write above
  // the reports they paste: it is no report and is skipped, as the text after a report's last figure is.
  std::size_t start = std::string_view::npos, startLine = 0;
  std::size_t line = 1;
  for (std::size_t at = 0; at < text.size(); at = NextLine(text, at), ++line) {
    if (!OpensReport(text, at)) continue;
    if (start != std::string_view::npos) {
      allParsed = Parse(text.substr(start, at - start), startLine, each) && allParsed;
    }
    start = at;
    startLine = line;
  }
  // A text in which no line opens a report is read whole, as one report, so that it fails (an empty text
  // too) as it does on its own.
  if (start == std::string_view::npos) return Parse(text, 1, each);
  return Parse(text.substr(start), startLine, each) && allParsed;
}

}  // namespace qm
