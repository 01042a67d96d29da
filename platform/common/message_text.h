#pragma once
// What a message box shows of its text, so that any text, a report with a name of megabytes among them,
// shows at once. Pure text work on Windows-1252 bytes: knows no window and no toolkit.

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

inline constexpr std::size_t kShownLineLength = 1000;  // characters of one line that a box shows
inline constexpr std::size_t kShownLineCount = 60;     // lines that a box shows

// The text as a message box shows it: each line of more than 1,000 characters cut to its first 1,000 and
// "…" (0x85 in Windows-1252), and of a text of more than 60 lines the first 60 and a last line saying how
// many were left out. A line ends at LF; a CR before the LF stays with the line's end. A text within both
// limits comes back unchanged.
std::string MessageBoxText(std::string_view text);

}  // namespace qm
