#pragma once
// What every platform and the filter do with text at their edge: UTF-8 <-> Windows-1252 and line ends.
// Does not do the OEM step of the summary texts; that is qm::AnsiToOem in text/code_page.h.

#include <cstddef>
#include <string>
#include <string_view>

namespace qm::text {

// The text without the UTF-8 byte-order mark (EF BB BF) that some editors write at its start; only one is
// dropped, and nowhere else.
std::string_view DropByteOrderMark(std::string_view utf8);

// Drops one leading byte-order mark and stops at the first NUL; a character outside Windows-1252, or any
// ill-formed sequence, becomes '?'.
std::string Utf8ToAnsi(std::string_view utf8);

// Stops at the first NUL.
std::string AnsiToUtf8(std::string_view ansi);
// The same, appended to `utf8`.
void AppendAnsiAsUtf8(std::string& utf8, std::string_view ansi);

// Every LF without a CR before it becomes CR LF; a CR LF stays as it is. The result has room for `spare`
// more bytes, so that a caller who appends to it does not copy it again.
std::string LfToCrLf(std::string_view text, std::size_t spare = 0);

// A text as a Windows edit control holds it after a paste: no byte-order mark, cut at NUL, Windows-1252,
// CR LF line ends.
std::string FromPlatform(std::string_view utf8);

// A Windows-1252 text on its way to a clipboard or a window, as UTF-8.
std::string ToPlatform(std::string_view ansi);

}  // namespace qm::text
