/*
 * Builds a text line by line at the end of the caller's string.
 */
#include "stats/summary_text.h"

namespace qm {

void AppendSummaryLine(std::string& text, const SummaryLine& line) {
  if (line.blankLineBefore) text += '\n';
  text.append(line.name).append(line.label).append(line.value).append(line.suffix) += '\n';
}

}  // namespace qm
