// FormatRatio from 1e14 up, where the text comes from the standard library's 17-digit scientific form
// (or the C library's, where the standard library has none), checked against the value's exact digits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "stats/figure_text.h"

namespace qm {
namespace {

// Every decimal digit of a double of 1 or more, exactly: its mantissa times 2^e, or times 5^-e with the
// point moved -e places. Digits are kept in base 10^9, least significant first.
struct ExactDigits {
  std::string digits;  // all significant digits, then the fraction's
  std::size_t whole;   // how many of them stand before the point
};

ExactDigits ExactDigitsOf(double value) {
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;  // value = mantissa * 2^exponent
  std::vector<std::uint32_t> limbs{static_cast<std::uint32_t>(mantissa % 1000000000),
                                   static_cast<std::uint32_t>(mantissa / 1000000000 % 1000000000),
                                   static_cast<std::uint32_t>(mantissa / 1000000000 / 1000000000)};
  const auto multiply = [&limbs](std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % 1000000000);
      carry = product / 1000000000;
    }
    if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
  };
  for (int i = 0; i < std::abs(exponent); ++i) multiply(exponent > 0 ? 2 : 5);

  std::string text;
  for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
    const std::string part = std::to_string(*limb);
    text += text.empty() ? part : std::string(9 - part.size(), '0') + part;
  }
  text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
  const std::size_t fractionDigits = exponent < 0 ? static_cast<std::size_t>(-exponent) : 0;
  return {text, text.size() - fractionDigits};
}

// The ratio text by the rule: 17 significant digits, rounded half to even from the exact value, then cut
// after the second decimal. From 1e14 on the 17 digits end at the second decimal or before it, so the cut
// only pads with zeros.
std::string ExpectedRatio(double value) {
  ExactDigits exact = ExactDigitsOf(value);
  std::string digits = "0" + exact.digits;  // room for a carry
  std::size_t whole = exact.whole + 1;
  if (digits.size() > 18) {
    const std::string rest = digits.substr(18);
    digits.resize(18);
    const bool tie = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
    if (rest[0] > '5' || (rest[0] == '5' && (!tie || (digits.back() - '0') % 2 != 0))) {
      std::size_t i = digits.size() - 1;
      while (digits[i] == '9') digits[i--] = '0';
      ++digits[i];
    }
  }
  digits.resize(whole + 2, '0');
  if (digits[0] == '0') {
    digits.erase(0, 1);
    --whole;
  }
  return digits.substr(0, whole) + "." + digits.substr(whole, 2);
}

TEST(FormatRatio, LargeValuesHaveTheirExactSeventeenDigits) {
  const struct {
    double value;
    const char* text;
  } fixed[] = {
      {1e14, "100000000000000.00"},
      {123456789012345.67, "123456789012345.67"},
      {9007199254740993.0, "9007199254740992.00"},      // 2^53 + 1 is no double
      {std::ldexp(1.0, 60), "1152921504606847000.00"},  // 1152921504606846976, rounded at 17 digits
  };
  for (const auto& c : fixed) {
    EXPECT_EQ(ExpectedRatio(c.value), c.text) << c.value;
    EXPECT_EQ(FormatRatio(c.value), c.text) << c.value;
  }

  // Uniform in the exponent from 1e14 to the largest double, and the doubles next to powers of ten.
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 10000; ++i) {
    const double value = std::pow(10.0, std::uniform_real_distribution<double>(14.0, 308.25)(random));
    const std::string expected = ExpectedRatio(value);
    ASSERT_EQ(FormatRatio(value), expected) << std::hexfloat << value;
    ASSERT_EQ(FormatRatio(-value), "-" + expected) << std::hexfloat << value;
  }
  for (double power = 1e14; power < 1e308; power *= 10) {
    for (const double value :
         {std::nextafter(power, 0.0), power, std::nextafter(power, std::numeric_limits<double>::infinity())})
      ASSERT_EQ(FormatRatio(value), ExpectedRatio(value)) << std::hexfloat << value;
  }
  const double largest = std::numeric_limits<double>::max();
  EXPECT_EQ(FormatRatio(largest), ExpectedRatio(largest));
}

}  // namespace
}  // namespace qm
