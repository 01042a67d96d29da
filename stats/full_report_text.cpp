#include "stats/full_report_text.h"

#include <cstring>

namespace qm {

namespace {

std::string_view ValueOf(const SummaryValues& values, SummaryField field) {
  return field == SummaryField::kNone ? std::string_view{} : values[static_cast<std::size_t>(field)];
}

}  // namespace

std::string BuildFullReportText(const SummaryValues& values) {
  std::size_t size = 0;
  for (const SummaryLine& line : kFullReportLines) {
    size += ValueOf(values, line.label).size() + line.before.size() + ValueOf(values, line.value).size() +
            line.after.size() + 1;
  }
  // Sized once and filled in place: the values can be long, and appending piece by piece costs more
  // than the copying itself.
  std::string text(size, '\n');
  char* at = text.data();
  const auto put = [&at](std::string_view piece) {
    if (!piece.empty()) std::memcpy(at, piece.data(), piece.size());
    at += piece.size();
  };
  for (const SummaryLine& line : kFullReportLines) {
    put(ValueOf(values, line.label));
    put(line.before);
    put(ValueOf(values, line.value));
    put(line.after);
    ++at;  // the line feed is already there
  }
  return text;
}

}  // namespace qm
