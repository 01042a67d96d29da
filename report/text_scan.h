#pragma once
// The scans of a report text that look at many bytes at a time: where the next figure starts, and whether
// a text is plain ASCII. They know nothing of the report's fields or cursor.

#include <cstddef>
#include <string_view>

namespace qm {

// A digit or a comma: a byte of a figure. A lambda rather than a function, so that the scans inline it.
inline constexpr auto IsNumber = [](char c) { return (c >= '0' && c <= '9') || c == ','; };

// The index of the first digit or comma in s at or after `from`, or s.size(). The gaps between the
// figures can be megabytes of words, so they are skipped 16 bytes at a time.
std::size_t FindNumber(std::string_view s, std::size_t from);

// The index of the first byte in s at or after `from` that is neither a digit nor a comma, or s.size():
// where a figure that starts at `from` ends.
std::size_t FindNumberEnd(std::string_view s, std::size_t from);

// Both in one call: the next figure at or after `from`, from its first byte to the byte after it.
struct NumberRun {
  std::size_t start, end;
};
NumberRun FindNumberRun(std::string_view s, std::size_t from);

// True when no byte of s is above 127.
bool IsAscii(std::string_view s);

}  // namespace qm
