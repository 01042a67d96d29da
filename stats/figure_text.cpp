#include "stats/figure_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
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
  std::uint64_t value = 0;
  // Nineteen digits or fewer cannot pass the largest value (ten to the nineteenth is below it), so a text
  // that short, as nearly every figure is, needs no check per digit.
  if (text.size() <= 19) {
    for (const char c : text) {
      if (IsDigit(c)) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
  }
  // Past a tenth of the largest value one more digit may not fit; from there on the value saturates.
  constexpr std::uint64_t kTenth = kMax / 10;
  constexpr std::uint64_t kLastDigit = kMax % 10;
  for (const char c : text) {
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

namespace {

constexpr std::array<std::uint64_t, 20> kPow10 = [] {
  std::array<std::uint64_t, 20> table{};
  std::uint64_t p = 1;
  for (std::uint64_t& entry : table) {
    entry = p;
    p *= 10;
  }
  return table;
}();

// The number of decimal digits of a value, 1 for 0: from its bit length, whose digits are known to within
// one (1233 / 4096 is just above log10 2), then one comparison.
std::size_t DigitCount(std::uint64_t value) {
  value |= 1;
  const auto guess = static_cast<std::size_t>((64 - std::countl_zero(value)) * 1233) >> 12;
  return guess + (value >= kPow10[guess] ? 1 : 0);
}

}  // namespace

char* WriteThousands(char* out, std::uint64_t nValue) {
  // Backwards from the last digit, a comma before every third, into a text whose length is known first.
  const std::size_t digits = DigitCount(nValue);
  char* const end = out + digits + (digits - 1) / 3;
  char* at = end;
  for (std::size_t place = 0; place < digits; ++place) {
    if (place != 0 && place % 3 == 0) *--at = ',';
    *--at = static_cast<char>('0' + nValue % 10);
    nValue /= 10;
  }
  return end;
}

std::string FormatThousands(std::uint64_t nValue) {
  char text[kMostThousandsText];
  return std::string(text, WriteThousands(text, nValue));
}

// Where the compiler has 128-bit integers (64-bit targets), ratios below 1e14 take an exact integer path;
// elsewhere (the 32-bit Windows build) every ratio goes through the digit string below, with the same result.
// The integer path stays for its speed: BM_FormatRatio in qm_bench_report measures both.
// QM_RATIO_WITHOUT_INT128 leaves it out on a 64-bit build too, so that a native test covers the other path.
#if defined(__SIZEOF_INT128__) && !defined(QM_RATIO_WITHOUT_INT128)
#define QM_RATIO_INT128 1
#else
#define QM_RATIO_INT128 0
#endif
#if QM_RATIO_INT128
namespace {

__extension__ typedef unsigned __int128 Wide;

// Hundredths of a value in [0.001, 1e14) by the rounding rule, in exact integer arithmetic. The value is
// M / 2^q, so x = 1000 * value = 1000 * M / 2^q. Its whole part t holds the value's first d significant
// digits, and the 17 of the rule are t and the first 17 - d decimals of x, rounded half to even. That
// rounding changes t only by carrying into it: when the decimals, times 10^(17 - d), round up to
// 10^(17 - d). So there is no division by a power of ten, which costs more than the rest together.
std::uint64_t HundredthsOf(double value) {
  // value = mantissa * 2^(exponent2 - 53), the mantissa with its leading bit: 53 bits. Read from the bits
  // of the double, since every value in this range is normal.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int exponent2 = static_cast<int>(bits >> 52) - 1022;
  const int q = 53 - exponent2;  // 6..62 in this range

  const std::uint64_t scaled = mantissa * 1000;  // below 2^63
  std::uint64_t thousandths = scaled >> q;       // t, 1 to 10^17 - 1 in this range
  const std::uint64_t fraction = scaled & ((std::uint64_t{1} << q) - 1);
  const std::size_t digits = DigitCount(thousandths);
  const std::uint64_t unit = kPow10[17 - digits];
  // The decimals kept are fraction * unit / 2^q; they round up to `unit` from unit - 1/2 on. Only with 17
  // digits in t (unit 1) can they be exactly a half, a fraction of a power of two; t then ends in 2 or 7, and
  // either way the hundredths are the same, so a tie may round up.
  const Wide twiceKept = (static_cast<Wide>(fraction) * unit) << 1;
  if (twiceKept >= static_cast<Wide>(2 * unit - 1) << q) ++thousandths;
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

char* WriteRatio(char* out, double fValue) {
  if (std::isnan(fValue)) return std::copy_n("nan", 3, out);
  if (std::isinf(fValue)) return fValue < 0 ? std::copy_n("-inf", 4, out) : std::copy_n("inf", 3, out);
#if QM_RATIO_INT128
  const double magnitude = std::abs(fValue);
  if (magnitude < 1e14) {
    // Below 0.001 not even the 17-digit rounding can reach 0.005.
    const std::uint64_t hundredths = magnitude < 0.001 ? 0 : HundredthsOf(magnitude);
    if (hundredths != 0 && fValue < 0) *out++ = '-';
    // Backwards from the last decimal, at least one digit before the point.
    const std::size_t digits = std::max<std::size_t>(DigitCount(hundredths), 3);
    char* const end = out + digits + 1;
    char* at = end;
    std::uint64_t rest = hundredths;
    for (std::size_t place = 0; place < digits; ++place) {
      if (place == 2) *--at = '.';
      *--at = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    return end;
  }
#endif

  // 17 significant digits in scientific form: "d.dddddddddddddddde[+-]x".
  char sci[32];
  const std::size_t length = ScientificDigits(std::abs(fValue), sci);
  if (length == 0) return std::copy_n("0.00", 4, out);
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

  if (fValue < 0 && std::any_of(digits, digits + count - 1, [](char c) { return c != '0'; })) *out++ = '-';
  out = std::copy(digits + first, digits + 1 + whole, out);
  *out++ = '.';
  return std::copy_n(digits + 1 + whole, 2, out);
}

std::string FormatRatio(double fValue) {
  char text[kMostRatioText];
  return std::string(text, WriteRatio(text, fValue));
}

}  // namespace qm
