#include "stats/summary_text.h"

namespace qm {

void AppendSummaryLine(std::string& text, const SummaryLine& line) {
  if (line.blankLineBefore) text += '\n';
  text.append(line.name).append(line.label).append(line.value).append(line.suffix) += '\n';
}

std::string BuildSummaryText(std::span<const SummaryLine> lines) {
  std::size_t size = 0;
  for (const SummaryLine& line : lines) {
    size += (line.blankLineBefore ? 1 : 0) + line.name.size() + line.label.size() + line.value.size() +
            line.suffix.size() + 1;
  }
  std::string text;
  text.reserve(size);
  for (const SummaryLine& line : lines) AppendSummaryLine(text, line);
  return text;
}

}  // namespace qm
