#pragma once
// Reading figure texts as numbers and writing numbers as the program's two text forms; it does not parse
// reports.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// The value of a figure text: its digits '0' to '9' read in decimal, every other character skipped, no
// digits reading 0.
// A value beyond what 64 bits hold stays at the largest one.
std::uint64_t ReadFigure(std::string_view text);

// Arithmetic that stops at the largest 64-bit value instead of wrapping around.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b);
std::uint64_t SaturatingMul(std::uint64_t a, std::uint64_t b);

// Decimal digits with a comma between groups of three, counted from the right: 1234567 gives "1,234,567".
std::string FormatThousands(std::uint64_t nValue);
// The same text written at `out`, which has room for kMostThousandsText characters; gives its end.
inline constexpr std::size_t kMostThousandsText = 26;  // 20 digits and 6 commas
char* WriteThousands(char* out, std::uint64_t nValue);

// Two decimals, no grouping. The value is written to 17 significant digits and that digit string is cut
// after the second decimal, a next digit of 5 or more rounding up with carry: 0.125 gives "0.13". A
// negative value keeps its minus sign unless it rounds to zero: -0.004 gives "0.00".
std::string FormatRatio(double fValue);
// The same text written at `out`, which has room for kMostRatioText characters; gives its end.
inline constexpr std::size_t kMostRatioText = 313;  // the largest double: a sign, 309 digits, 3 more
char* WriteRatio(char* out, double fValue);

}  // namespace qm
