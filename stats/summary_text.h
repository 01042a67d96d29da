#pragma once
// The layout that the full report text and Copy's summary share: lines of a label, a value and a suffix,
// each ended by a single line feed. It knows no field and converts no code page; the caller gives the lines.

#include <string>
#include <string_view>

namespace qm {

struct SummaryLine {
  bool blankLineBefore;   // an empty line first
  std::string_view name;  // stands before the label: a unit's name, or nothing
  std::string_view label;
  std::string_view value;
  std::string_view suffix;
};

// Appends one line, and the empty line before it where it has one.
void AppendSummaryLine(std::string& text, const SummaryLine& line);

}  // namespace qm
