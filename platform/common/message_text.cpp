#include "platform/common/message_text.h"

namespace qm {
namespace {

constexpr char kEllipsis = '\x85';

// The line with its end (LF or CR LF, if any), cut after its first kShownLineLength characters.
void AppendShownLine(std::string& shown, std::string_view line) {
  std::size_t length = line.size();
  if (length > 0 && line[length - 1] == '\n') --length;
  if (length > 0 && line[length - 1] == '\r') --length;
  if (length <= kShownLineLength) {
    shown.append(line);
    return;
  }
  shown.append(line.substr(0, kShownLineLength));
  shown += kEllipsis;
  shown.append(line.substr(length));
}

}  // namespace

std::string MessageBoxText(std::string_view text) {
  std::string shown;
  std::size_t lines = 0;
  for (std::size_t start = 0; start < text.size(); ++lines) {
    const std::size_t newline = text.find('\n', start);
    const std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
    if (lines < kShownLineCount) AppendShownLine(shown, text.substr(start, next - start));
    start = next;
  }
  if (lines > kShownLineCount) {
    const std::size_t left = lines - kShownLineCount;
    // Appended piece by piece: g++ 12 warns (-Wrestrict, falsely) on the temporaries of one long sum.
    shown += '(';
    shown += std::to_string(left);
    shown += left == 1 ? " more line not shown)" : " more lines not shown)";
  }
  return shown;
}

}  // namespace qm
