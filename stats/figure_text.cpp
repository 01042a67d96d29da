#include "stats/figure_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace qm {

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void KeepDigits(std::string& str) {
  if (str.empty()) {
    str.push_back('0');
    return;
  }
  std::erase_if(str, [](char c) { return !IsDigit(c); });
}

std::uint64_t ReadFigure(std::string_view text) {
  std::uint64_t value = 0;
  for (char c : text) {
    if (IsDigit(c)) value = SaturatingAdd(SaturatingMul(value, 10), static_cast<std::uint64_t>(c - '0'));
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

std::string FormatRatio(double fValue) {
  if (std::isnan(fValue)) return "nan";
  if (std::isinf(fValue)) return fValue < 0 ? "-inf" : "inf";

  // 17 significant digits in scientific form: "d.dddddddddddddddde[+-]x".
  char sci[40];
  const auto [end, ec] =
      std::to_chars(sci, sci + sizeof sci, std::abs(fValue), std::chars_format::scientific, 16);
  if (ec != std::errc{}) return "0.00";
  const std::string_view text(sci, static_cast<std::size_t>(end - sci));
  const std::size_t ePos = text.find('e');
  std::string mantissa;
  for (char c : text.substr(0, ePos)) {
    if (c != '.') mantissa += c;
  }
  int exponent = 0;
  std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  exponent);

  // Digits of the value in fixed point, with the decimal point after `intDigits` of them; a leading
  // zero leaves room for a carry out of the first digit.
  std::string digits = "0";
  int intDigits = exponent + 2;
  if (intDigits <= 1) {
    digits.append(static_cast<std::size_t>(1 - intDigits) + 1, '0');
    intDigits = 2;
  }
  digits += mantissa;
  digits.resize(static_cast<std::size_t>(intDigits) + 3, '0');  // two decimals and the deciding digit

  const bool roundUp = digits.back() >= '5';
  digits.pop_back();
  if (roundUp) {
    std::size_t i = digits.size() - 1;
    while (digits[i] == '9') digits[i--] = '0';
    ++digits[i];
  }
  const std::size_t first = digits[0] == '0' ? 1 : 0;

  std::string str;
  if (fValue < 0 && digits.find_first_not_of('0') != std::string::npos) str += '-';
  str.append(digits, first, static_cast<std::size_t>(intDigits) - first);
  str += '.';
  str.append(digits, static_cast<std::size_t>(intDigits), 2);
  return str;
}

}  // namespace qm
