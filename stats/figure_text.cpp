#include "stats/figure_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>
#include <version>

namespace qm {

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::uint64_t ReadFigure(std::string_view text) {
  // Past a tenth of the largest value one more digit may not fit; from there on the value saturates.
  constexpr std::uint64_t kTenth = kMax / 10;
  constexpr std::uint64_t kLastDigit = kMax % 10;
  std::uint64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) continue;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    value = value > kTenth || (value == kTenth && digit > kLastDigit) ? kMax : value * 10 + digit;
  }
  return value;
}

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  return a > kMax - b ? kMax : a + b;
}

std::uint64_t SaturatingMul(std::uint64_t a, std::uint64_t b) {
  if (a == 0 || b == 0) return 0;
  return a > kMax / b ? kMax : a * b;
}

std::string FormatThousands(std::uint64_t nValue) {
  const std::string digits = std::to_string(nValue);
  std::string str;
  str.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) str += ',';
    str += digits[i];
  }
  return str;
}

// Where the compiler has 128-bit integers (64-bit targets), ratios below 1e14 take an exact integer path;
// elsewhere (the 32-bit Windows build) every ratio goes through the digit string below, with the same result.
// The integer path stays for its speed: 45-60 ns a ratio against 155-205 ns for the digit string
// (BM_FormatRatio in qm_bench_report), about 0.4 us of the 2 us that a report's parse may take.
#if defined(__SIZEOF_INT128__)
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::array<std::uint64_t, 20> kPow10 = [] {
  std::array<std::uint64_t, 20> table{};
  std::uint64_t p = 1;
  for (std::uint64_t& entry : table) {
    entry = p;
    p *= 10;
  }
  return table;
}();

std::uint64_t Pow10(int n) {
  return kPow10[static_cast<std::size_t>(n)];
}

// Hundredths of a value in [0.001, 1e14) by the rounding rule, in exact integer arithmetic: the value is
// M / 2^q, so its 17 significant digits are M * 10^p / 2^q rounded half to even, with p = 16 - floor(log10).
std::uint64_t HundredthsOf(double value) {
  int exponent2 = 0;
  const double fraction =
      std::frexp(value, &exponent2);  // value = fraction * 2^exponent2, fraction in [0.5, 1)
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int q = 53 - exponent2;  // 6..62 in this range

  // floor(log10(value)) is k or k - 1 for k = floor(exponent2 * log10(2)), since value < 2^exponent2;
  // in this range k lies in -3..14, so 10^p stays within 64 bits.
  int k = (exponent2 * 30103 - (exponent2 < 0 ? 99999 : 0)) / 100000;
  int p = 16 - k;
  Wide scaled = static_cast<Wide>(mantissa) * Pow10(p);
  Wide n = scaled >> q;
  if (n < static_cast<Wide>(Pow10(16))) {
    ++p;
    scaled = static_cast<Wide>(mantissa) * Pow10(p);
    n = scaled >> q;
  }
  const Wide rest = scaled & ((static_cast<Wide>(1) << q) - 1);
  const Wide half = static_cast<Wide>(1) << (q - 1);
  if (rest > half || (rest == half && (n & 1) != 0)) ++n;
  const std::uint64_t thousandths = static_cast<std::uint64_t>(n) / Pow10(p - 3);
  return thousandths / 10 + (thousandths % 10 >= 5 ? 1 : 0);
}

}  // namespace
#endif

namespace {

// A non-negative value's 17 significant digits in scientific form, correctly rounded, into `out`; gives
// the text's length, or 0 if it did not fit.
std::size_t ScientificDigits(double magnitude, char (&out)[32]) {
#if defined(__cpp_lib_to_chars)
  const auto result = std::to_chars(out, out + sizeof out, magnitude, std::chars_format::scientific, 16);
  return result.ec == std::errc{} ? static_cast<std::size_t>(result.ptr - out) : 0;
#else
  // A standard library without floating-point to_chars (libc++ before 14): the C library's %.16e is the
  // same text, exactly rounded too.
  const int length = std::snprintf(out, sizeof out, "%.16e", magnitude);
  return length > 0 && static_cast<std::size_t>(length) < sizeof out ? static_cast<std::size_t>(length) : 0;
#endif
}

}  // namespace

std::string FormatRatio(double fValue) {
  if (std::isnan(fValue)) return "nan";
  if (std::isinf(fValue)) return fValue < 0 ? "-inf" : "inf";
#if defined(__SIZEOF_INT128__)
  const double magnitude = std::abs(fValue);
  if (magnitude < 1e14) {
    // Below 0.001 not even the 17-digit rounding can reach 0.005.
    const std::uint64_t hundredths = magnitude < 0.001 ? 0 : HundredthsOf(magnitude);
    char text[24];
    char* end = text + sizeof text;
    char* at = end;
    std::uint64_t rest = hundredths;
    for (int place = 0; place < 3 || rest != 0; ++place) {
      if (place == 2) *--at = '.';
      *--at = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    if (hundredths != 0 && fValue < 0) *--at = '-';
    return std::string(at, end);
  }
#endif

  // 17 significant digits in scientific form: "d.dddddddddddddddde[+-]x".
  char sci[32];
  const std::size_t length = ScientificDigits(std::abs(fValue), sci);
  if (length == 0) return "0.00";
  const std::string_view text(sci, length);
  const std::size_t ePos = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), sci + length, exponent);

  // The digits in fixed point: a leading zero that leaves room for a carry, the whole part, then two
  // decimals and the digit that decides the rounding. A double's exponent is at most 308.
  char digits[320];
  const std::size_t whole = exponent >= 0 ? static_cast<std::size_t>(exponent) + 1 : 1;
  const std::size_t count = 1 + whole + 3;
  std::fill(digits, digits + count, '0');
  // Mantissa digit k (k = 0 is the one before the point) stands for 10^(exponent - k), at index
  // whole - exponent + k, which is 1 or more.
  std::size_t index = exponent >= 0 ? 1 : static_cast<std::size_t>(1 - exponent);
  for (char c : text.substr(0, ePos)) {
    if (c == '.') continue;
    if (index < count) digits[index] = c;
    ++index;
  }

  if (digits[count - 1] >= '5') {
    std::size_t i = count - 2;
    while (digits[i] == '9') digits[i--] = '0';
    ++digits[i];
  }
  const std::size_t first = digits[0] == '0' ? 1 : 0;

  std::string str;
  str.reserve(count + 1);
  if (fValue < 0 && std::any_of(digits, digits + count - 1, [](char c) { return c != '0'; })) str += '-';
  str.append(digits + first, 1 + whole - first);
  str += '.';
  str.append(digits + 1 + whole, 2);
  return str;
}

}  // namespace qm
