#include "stats/figure_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace qm {
namespace {

TEST(ReadFigure, ReadsTheDigitsAndSaturates) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const struct {
    std::string in;
    std::uint64_t value;
  } cases[] = {{"", 0},
               {"Unknown", 0},
               {"12,345", 12345},
               {"1.5", 15},
               {"0%", 0},
               {"3,000,000,000", 3000000000ULL},
               // Twenty digits still fit below the largest value, which saturates only past it.
               {"17,000,000,000,000,000,000", 17000000000000000000ULL},
               {"18446744073709551614", kMax - 1},
               {"18446744073709551615", kMax},
               {"18446744073709551616", kMax},
               {std::string(500, '9'), kMax}};
  for (const auto& c : cases) EXPECT_EQ(ReadFigure(c.in), c.value) << "input: " << c.in.substr(0, 30);
}

// The rows sit on both sides of the limit, so a check that stops one too early fails as well as
// one that wraps. The rows with a zero factor matter to an overflow check that divides by a
// factor.
TEST(SaturatingArithmetic, IsExactUpToTheLargestValueAndStopsThere) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  constexpr std::uint64_t k2To32 = 4294967296ULL;
  const struct {
    std::uint64_t a, b, value;
  } sums[] = {
      {kMax - 10, 9, kMax - 1},  // one below
      {kMax - 10, 10, kMax},     // at
      {kMax - 10, 11, kMax},     // one above: would wrap to 0
      {kMax, kMax, kMax},       {0, kMax, kMax}, {kMax, 0, kMax},
  };
  for (const auto& c : sums) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.value) << c.a << " + " << c.b;
  const struct {
    std::uint64_t a, b, value;
  } products[] = {
      {kMax / 2, 2, kMax - 1},                    // 2^64 - 2
      {kMax / 2 + 1, 2, kMax},                    // 2^64 would wrap to 0
      {k2To32 - 1, k2To32, kMax - (k2To32 - 1)},  // 2^64 - 2^32
      {k2To32 - 1, k2To32 + 1, kMax},             // exactly 2^64 - 1
      {k2To32, k2To32, kMax},                     // 2^64
      {kMax / 2, 3, kMax},
      {3000000000ULL, 8, 24000000000ULL},
      {0, kMax, 0},
      {kMax, 0, 0},
      {0, 0, 0},
  };
  for (const auto& c : products) EXPECT_EQ(SaturatingMul(c.a, c.b), c.value) << c.a << " * " << c.b;
}

// 999 and 1000 are the two sides of the first comma. The largest value has 20 digits and 6 commas,
// so 26 characters is the longest result.
TEST(FormatThousands, GroupsInThreesFromTheRight) {
  const struct {
    std::uint64_t value;
    const char* text;
  } cases[] = {{0, "0"},
               {100, "100"},
               {999, "999"},
               {1000, "1,000"},
               {1234567, "1,234,567"},
               {3000000000ULL, "3,000,000,000"},
               {std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615"}};
  for (const auto& c : cases) EXPECT_EQ(FormatThousands(c.value), c.text) << c.value;
}

// Rounding happens twice: first to 17 significant digits, then half up in size at the second
// decimal, so -0.125 moves away from zero to -0.13. In 1e15 + 0.375 the 16 whole digits leave room
// for one decimal, which makes it .4 and then .40.
TEST(FormatRatio, RoundsHalfUpOnSeventeenSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.00"},
      {2.0, "2.00"},
      {0.125, "0.13"},  // an exact tie rounds up, unlike printf
      {12.125, "12.13"},
      {std::nextafter(0.125, 0.0), "0.12"},  // 0.12499999999999999: only the third decimal decides
      {std::nextafter(12.125, 0.0), "12.12"},
      {-0.125, "-0.13"},
      {-std::nextafter(0.125, 0.0), "-0.12"},
      {-12.125, "-12.13"},
      {-0.996, "-1.00"},
      {-0.005, "-0.01"},  // the double nearest 0.005 lies above it
      {-0.004, "0.00"},   // no minus before a zero
      {-0.0, "0.00"},
      {0.075, "0.07"},                        // the double nearest 0.075 lies below it
      {static_cast<double>(0.075f), "0.08"},  // the float nearest 0.075 lies above it
      {static_cast<double>(123.456f), "123.46"},
      {0.996, "1.00"},  // carry into the whole part
      {99.999, "100.00"},
      {0.004, "0.00"},
      {0.005, "0.01"},
      {1e-300, "0.00"},
      {1e20, "100000000000000000000.00"},
      // From 1e14 on the 17 digits end at the second decimal or before it.
      {100000000000000.140625, "100000000000000.14"},
      {-100000000000000.140625, "-100000000000000.14"},
      {100000000000000.109375, "100000000000000.11"},
      {1e15 + 0.375, "1000000000000000.40"},
      {-1e20, "-100000000000000000000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatRatio(c.value), c.text) << c.value;
}

// The rounding rule written the slow way, from the C library's exact 17-digit form of the value.
std::string ReferenceRatio(double value) {
  char sci[64];
  std::snprintf(sci, sizeof sci, "%.16e", value);  // d.dddddddddddddddde+xx
  const std::string text = sci;
  const int exponent = std::stoi(text.substr(text.find('e') + 1));
  // Skips the point at index 1 and joins the 17 digits.
  std::string digits = text.substr(0, 1) + text.substr(2, 16);
  // The number of digits before the point: 123.456 has exponent 2 and so 3 whole digits.
  int whole = exponent + 1;
  if (whole <= 0) {
    // Below 1 the missing zeros are put in front: 0.05 has exponent -2, so whole is -1 and two
    // zeros give "005...", read with one whole digit.
    digits.insert(0, static_cast<std::size_t>(1 - whole), '0');
    whole = 1;
  }
  // Keeps two decimals and the third that decides, cutting without rounding. Large values are
  // padded with zeros instead.
  digits.resize(static_cast<std::size_t>(whole) + 3, '0');
  digits.insert(0, "0");  // room for a carry
  if (digits.back() >= '5') {
    // Starts at the last digit that is kept. The zero put in front stops the loop: 99.999 carries
    // through its four nines into that zero and becomes 100.00.
    std::size_t i = digits.size() - 2;
    while (digits[i] == '9') digits[i--] = '0';
    ++digits[i];
  }
  digits.pop_back();
  const std::size_t first = digits.find_first_not_of('0');
  const std::size_t pointAt = static_cast<std::size_t>(whole) + 1;
  // A value that rounds to 0.00 has no digit but zeros, so first is npos, which is larger than
  // pointAt and also leads to "0".
  const std::string integer = first >= pointAt ? "0" : digits.substr(first, pointAt - first);
  return integer + "." + digits.substr(pointAt, 2);
}

TEST(FormatRatio, AgreesWithTheSlowRoundingAcrossMagnitudes) {
  std::mt19937_64 random(20261221);
  for (int i = 0; i < 200000; ++i) {
    // Drawing the exponent evenly gives each power of ten from 1e-4 to 1e16 the same share;
    // drawing the value itself would leave hardly any small ones.
    const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-4.0, 16.0)(random));
    const double value = i % 2 == 0 ? magnitude : static_cast<double>(static_cast<float>(magnitude));
    ASSERT_EQ(FormatRatio(value), ReferenceRatio(value)) << std::hexfloat << value;
  }
  // Ties and near-ties in hundredths, where the two forms of a ratio differ.
  for (int hundredths = 0; hundredths < 100000; ++hundredths) {
    // 12 gives 0.125, an exact tie, while 7 gives 0.075, whose double lies just below the tie and
    // whose float lies above it, so the two forms end in 0.07 and 0.08.
    const double value = (hundredths + 0.5) / 100.0;
    ASSERT_EQ(FormatRatio(value), ReferenceRatio(value)) << value;
    const double single = static_cast<double>(static_cast<float>(value));
    ASSERT_EQ(FormatRatio(single), ReferenceRatio(single)) << single;
  }
}

}  // namespace
}  // namespace qm
