#include "stats/full_report_text.h"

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
  std::string text;
  text.reserve(size);
  for (const SummaryLine& line : kFullReportLines) {
    text.append(ValueOf(values, line.label));
    text.append(line.before);
    text.append(ValueOf(values, line.value));
    text.append(line.after);
    text += '\n';
  }
  return text;
}

}  // namespace qm
