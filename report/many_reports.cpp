#include "report/many_reports.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace qm {

namespace {

constexpr std::string_view kOpening = "The Province of";

// White space as a report's parse drops it from the text's start: space, tab, LF, VT, FF, CR.
bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The blanks that may stand before the opening words at the start of a line.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

bool ForEachReport(std::string_view text, const EachReport& each) {
  ReportStream stream(each);
  stream.Append(text);
  return stream.Finish();
}

void ReportStream::Append(std::string_view piece) {
  // Nothing left over from the last piece: this one is read where it lies, and only what it leaves
  // unfinished is copied.
  const bool inPlace = pending_.empty();
  if (!inPlace) {
    // Room for the parser's padding too, so that a report handed over whole is not copied to make it; the
    // capacity still grows geometrically.
    const std::size_t needed = pending_.size() + piece.size() + MCProvinceReport::kPadding;
    if (pending_.capacity() < needed) pending_.reserve(std::max(needed, 2 * pending_.capacity()));
    pending_.append(piece);
  }
  const std::string_view text = inPlace ? piece : std::string_view(pending_);

  // Text before the first report is kept only while it may be one report itself, which it is read as when
  // no line opens a report.
  if (!inReport_ && !cannotBeOne_ && ReadReportOpening(text, whiteSpace_) == ReportOpening::kCannotOpen) {
    cannotBeOne_ = true;
    refusedStart_ = text.substr(whiteSpace_, kOpening.size());
  }
  Scan(text);

  const std::size_t keep = inReport_ ? start_ : cannotBeOne_ ? scan_ : 0;
  if (inPlace) {
    pending_.assign(text.substr(keep));
  } else {
    pending_.erase(0, keep);
  }
  start_ -= std::min(start_, keep);
  scan_ -= keep;
}

bool ReportStream::Finish() {
  if (inReport_) {
    // What is held is the last report alone (Append keeps nothing before it): it is handed over, not copied.
    ParseText(std::move(pending_), startLine_);
  } else {
    // A text in which no line opens a report is read whole, as one report, so that it fails (an empty
    // text too) as it does on its own.
    Parse(cannotBeOne_ ? std::string_view(refusedStart_) : std::string_view(pending_), 1);
  }
  pending_.clear();
  return allParsed_;
}

ReportStream::LineStart ReportStream::ReadLineStart(std::string_view text, std::size_t at) {
  // The blanks already seen at this line's start are not looked at again when more of it arrives.
  std::size_t opening = at + lineBlanks_;
  while (opening < text.size() && IsBlank(text[opening])) ++opening;
  lineBlanks_ = opening - at;
  const std::string_view rest = text.substr(opening);
  if (rest.size() >= kOpening.size()) {
    return rest.starts_with(kOpening) ? LineStart::kOpensReport : LineStart::kNoReport;
  }
  return kOpening.starts_with(rest) ? LineStart::kUndecided : LineStart::kNoReport;
}

// Walks the lines of `text` from scan_ as far as it can tell where each begins and whether it opens a
// report; a report ends where the next one opens. A line start left undecided at the text's end opens none.
void ReportStream::Scan(std::string_view text) {
  while (scan_ < text.size()) {
    if (inLine_) {
      const void* lf = std::memchr(text.data() + scan_, '\n', text.size() - scan_);
      if (lf == nullptr) {
        scan_ = text.size();
        return;
      }
      scan_ = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1;
      ++line_;
      inLine_ = false;
      lineBlanks_ = 0;
      continue;
    }
    const LineStart start = ReadLineStart(text, scan_);
    if (start == LineStart::kUndecided) return;
    if (start == LineStart::kOpensReport) {
      // Text before the first report is a message's greeting or a file's heading, which people write above
      // the reports they paste: it is no report and is skipped, as the text after a report's last figure is.
      if (inReport_ && start_ == 0 && text.data() == pending_.data() && scan_ > text.size() - scan_) {
        // A report that fills most of what is held is handed over rather than copied, so that a large one is
        // held once: only the text after it is copied, and the scan goes on in that.
        const std::size_t room = pending_.capacity();
        std::string rest(text.substr(scan_));
        pending_.resize(scan_);
        ParseText(std::move(pending_), startLine_);
        // The room the report had is taken again at once, for the next report, which is likely as large.
        pending_.reserve(room);
        pending_.assign(rest);
        text = pending_;
        scan_ = 0;
      } else if (inReport_) {
        Parse(text.substr(start_, scan_ - start_), startLine_);
      }
      inReport_ = true;
      start_ = scan_;
      startLine_ = line_;
    }
    inLine_ = true;
  }
}

// Parses one report's text and hands the outcome on.
void ReportStream::Parse(std::string_view piece, std::size_t line) {
  std::string text;
  text.reserve(piece.size() + MCProvinceReport::kPadding);  // so that the report appends without a copy
  text.assign(piece);
  ParseText(std::move(text), line);
}

void ReportStream::ParseText(std::string text, std::size_t line) {
  try {
    const MCProvinceReport report(std::move(text));
    each_({line, &report, nullptr});
  } catch (const MCVeloriaError& error) {
    allParsed_ = false;
    each_({line, nullptr, &error});
  }
}

ReportOpening ReadReportOpening(std::string_view start, std::size_t& whiteSpace) {
  while (whiteSpace < start.size() && IsWhiteSpace(start[whiteSpace])) ++whiteSpace;
  const std::string_view rest = start.substr(whiteSpace);
  if (rest.size() >= kOpening.size()) {
    return rest.starts_with(kOpening) ? ReportOpening::kOpens : ReportOpening::kCannotOpen;
  }
  return kOpening.starts_with(rest) ? ReportOpening::kUndecided : ReportOpening::kCannotOpen;
}

}  // namespace qm
