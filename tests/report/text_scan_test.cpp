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

}  // namespace
}  // namespace qm
