#include "text/text_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/text_boundary.h"

namespace qm {
namespace {

using namespace std::string_literals;

// The stream's text for `bytes` handed over in pieces that end at the offsets `ends`.
std::string InPieces(bool utf8, std::string_view bytes, const std::vector<std::size_t>& ends) {
  text::PlatformTextStream stream(utf8);
  std::string out;
  std::size_t from = 0;
  for (const std::size_t end : ends) {
    stream.Append(bytes.substr(from, end - from), out);
    from = end;
  }
  stream.Append(bytes.substr(from), out);
  stream.Finish(out);
  return out;
}

TEST(PlatformTextStream, PiecesOfAnySizeGiveWhatTheWholeTextGives) {
  const std::string texts[] = {
      "",
      "\xEF\xBB\xBF\xEF\xBB\xBF"
      "a\r\nb\rc\n\r\n\n",  // only the first mark is dropped
      "\xEF\xBB",           // the start of a mark, and no more
      "\xEF\xBB\x41",
      "Z\xC3\xA9phyr \xE2\x82\xAC \xF0\x9F\x98\x80 \xC5\x93\r\n",  // characters of two, three and four bytes
      "\xC3 \xE2\x82 \xF0\x9F\x98 x\x80\xBF\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80\xFF\xE0\x80",  // ill-formed
      "ab\xE2\x82",  // a character cut short by the end
      "a\r\0\nb"s,   // a NUL ends the text, after a CR
      "The Province of \xC3\xA9\n\0\xC3\xA9\n"s,
      "\r\r\n\n\r",
  };
  for (const bool utf8 : {true, false}) {
    for (const std::string& text : texts) {
      const std::string_view beforeNul = std::string_view(text).substr(0, text.find('\0'));
      const std::string whole =
          utf8 ? text::FromPlatform(text) : text::LfToCrLf(text::DropByteOrderMark(beforeNul));
      EXPECT_EQ(InPieces(utf8, text, {}), whole) << utf8 << " " << text;
      std::vector<std::size_t> bytes;
      for (std::size_t i = 0; i <= text.size(); ++i) bytes.push_back(i);  // an empty piece first and last
      EXPECT_EQ(InPieces(utf8, text, bytes), whole) << utf8 << " " << text;
      for (std::size_t i = 0; i <= text.size(); ++i) {
        for (std::size_t j = i; j <= text.size(); ++j) {
          ASSERT_EQ(InPieces(utf8, text, {i, j}), whole) << utf8 << " " << text << " at " << i << ", " << j;
        }
      }
    }
  }
}

TEST(PlatformTextStream, ANulEndsTheText) {
  text::PlatformTextStream stream(true);
  std::string out;
  stream.Append("ab", out);
  EXPECT_FALSE(stream.Ended());
  stream.Append("c\0d"s, out);
  EXPECT_TRUE(stream.Ended());
  stream.Append("e\n", out);
  stream.Finish(out);
  EXPECT_EQ(out, "abc");
}

}  // namespace
}  // namespace qm
