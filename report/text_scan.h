#pragma once
// The scans of a report text that look at many bytes at a time: where the next figure starts, and whether
// a text is plain ASCII. They know nothing of the report's fields or cursor.

#include <cstddef>
#include <string_view>

namespace qm {

// A digit or a comma: a byte of a figure. A lambda rather than a function, so that the scans inline it.
inline constexpr auto IsNumber = [](char c) { return (c >= '0' && c <= '9') || c == ','; };

// Where the next figure stands in s at or after `from`: the index of its first digit or comma (s.size()
// when there is none) and of the first byte after it that is neither. The gaps between the figures can
// be megabytes of words, so they are skipped 16 bytes at a time.
struct NumberRun {
  std::size_t start, end;
};
NumberRun FindNumberRun(std::string_view s, std::size_t from);

// True when no byte of s is above 127.
bool IsAscii(std::string_view s);

}  // namespace qm
