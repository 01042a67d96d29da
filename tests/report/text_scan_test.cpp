#include "report/text_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

TEST(IsAscii, FindsAHighByteAtEveryPlace) {
  // Lengths up to three words and a half, so that every place of a word and of the tail after it is tried.
  for (std::size_t length = 1; length <= 28; ++length) {
    EXPECT_TRUE(IsAscii(std::string(length, '\x7F'))) << length;
    for (std::size_t at = 0; at < length; ++at) {
      for (const char high : {'\x80', '\xFF'}) {
        std::string text(length, 'a');
        text[at] = high;
        EXPECT_FALSE(IsAscii(text)) << "length " << length << ", byte " << at;
      }
    }
  }
  EXPECT_TRUE(IsAscii(""));
}

TEST(FindNumber, FindsTheFirstNumberByteAndTheEndOfItsRunAtEveryPlace) {
  // Lengths up to two blocks of sixteen and a half, from every start, so that the blocks and the bytes
  // after them are all tried; a comma counts as a figure's byte, a point and a high byte do not.
  for (std::size_t length = 0; length <= 40; ++length) {
    for (std::size_t at = 0; at <= length; ++at) {
      for (const char number : {'0', '9', ','}) {
        std::string gap(length, 'a'), run(length, '5');
        gap[length / 3] = '.';
        if (at < length) {
          gap[at] = number;
          run[at] = at % 2 == 0 ? '/' : '\xB0';
        }
        for (std::size_t from = 0; from <= at; from += 7) {
          EXPECT_EQ(FindNumberRun(gap, from).start, at) << "length " << length << ", number at " << at;
          if (from == at && at < length) continue;  // the run starts past the end tried here
          const NumberRun figure = FindNumberRun(run, from);
          EXPECT_EQ(figure.start, from) << "length " << length << ", end at " << at;
          EXPECT_EQ(figure.end, at) << "length " << length << ", end at " << at;
        }
      }
    }
  }
  // The bytes on either side of the digits and of the comma.
  EXPECT_EQ(FindNumberRun("ab:/+-", 0).start, 6u);
  EXPECT_EQ(FindNumberRun("09,+", 0).end, 3u);
  EXPECT_EQ(FindNumberRun("a9,-", 0).end, 3u);
}

}  // namespace
}  // namespace qm
