/*
 * Pins down, byte for byte, how text crosses between UTF-8 and Windows-1252, how lone line feeds
 * become CR LF, and how a leading byte-order mark is dropped. Three parameterised suites share one
 * row type, and each compares a single call with the row's expected bytes. The plain tests after
 * them cover what such rows can't show well: every offset in a long text, reserved capacity, the
 * round trip and the combined conversion from the platform. No test leaves state behind, so their
 * order doesn't matter.
 */
#include "text/text_boundary.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

using namespace std::string_literals;

struct Case {
  const char* name;
  // A std::string rather than a char pointer, so that a row written with the s suffix keeps its
  // NUL: "\0abc"s holds four bytes, where the plain literal would arrive empty.
  std::string input;
  std::string expected;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// Case; without it a failure would dump the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// Becomes the end of the test's name, as in Cases/Utf8ToAnsiTest.Converts/LatinOne, so names must
// be unique within a suite and made of letters, digits and underscores.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

class Utf8ToAnsiTest : public testing::TestWithParam<Case> {};

TEST_P(Utf8ToAnsiTest, Converts) {
  EXPECT_EQ(text::Utf8ToAnsi(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToAnsiTest,
    testing::Values(
        Case{"Ascii", "The Province of", "The Province of"},
        Case{"LatinOne", "Z\xC3\xA9phyr \xC3\xBF", "Z\xE9phyr \xFF"},
        Case{"TheHighRowOf1252", "\xE2\x82\xAC \xE2\x80\x99 \xC5\xB8", "\x80 \x92 \x9F"},
        Case{"UndefinedByteKeptAsC1Control", "\xC2\x81", "\x81"},
        Case{"OutsideTheCodePage", "\xCE\xA9\xF0\x9F\x98\x80!",
             "??"
             "!"},
        Case{"LoneContinuationBytes",
             "a\x80\xBF"
             "b",
             "a??b"},
        Case{"TruncatedSequenceKeepsNextChar",
             "\xE2\x82"
             "A",
             "?A"},
        Case{"TruncatedAtTheEnd", "x\xF0\x9F\x98", "x?"},
        Case{"OverlongNul",
             "\xC0\x80"
             "z",
             "??z"},
        Case{"OverlongSlash", "\xE0\x80\xAF", "???"}, Case{"Surrogate", "\xED\xA0\x80", "???"},
        // The bounds of the lead bytes, each a character outside the code page and so one '?':
        // C1 would spell ASCII and leads nothing, C2 to DF lead two bytes, E0 to EF three
        // (E0 from A0 on), F0 to F4 four (F0 from 90 on, below which it would spell a
        // shorter one, 'A'; F4 to 8F, U+10FFFF).
        Case{"OverlongTwoByte", "\xC1\xBF", "??"},
        Case{"HighestTwoByteLead",
             "\xDF\xBF"
             "a",
             "?a"},
        Case{"LowestThreeByteLead", "\xE0\xA4\x85", "?"},  // U+0905, a Devanagari letter
        Case{"HighestThreeByteLead", "\xEF\xBF\xBD", "?"}, Case{"HighestFourByte", "\xF4\x8F\xBF\xBF", "?"},
        Case{"OverlongFourByte", "\xF0\x80\x81\x81", "????"}, Case{"LowestFourByte", "\xF0\x90\x80\x80", "?"},
        Case{"AboveUnicode", "\xF4\x90\x80\x80", "????"}, Case{"InvalidLeadBytes", "\xF8\xFE\xFF", "???"},
        Case{"StopsAtNul", "ab\0\xC3\xA9"s, "ab"}, Case{"NulFirst", "\0abc"s, ""},
        Case{"LeadingByteOrderMarkDropped", "\xEF\xBB\xBFThe", "The"},
        Case{"OnlyOneByteOrderMarkDropped",
             "\xEF\xBB\xBF\xEF\xBB\xBF"
             "a",
             "?a"},
        Case{"ByteOrderMarkLaterStays",
             " \xEF\xBB\xBF"
             "a",
             " ?a"},
        Case{"ByteOrderMarkBeforeNul", "\xEF\xBB\xBF\0a"s, ""}),
    CaseName);

class AnsiToUtf8Test : public testing::TestWithParam<Case> {};

TEST_P(AnsiToUtf8Test, Converts) {
  EXPECT_EQ(text::AnsiToUtf8(GetParam().input), GetParam().expected);
}

// One byte can grow to three: 0x80 is U+20AC, E2 82 AC. 0x9D has no character in the code page and
// becomes the control U+009D.
INSTANTIATE_TEST_SUITE_P(Cases, AnsiToUtf8Test,
                         testing::Values(Case{"Ascii", "Leader\tLand", "Leader\tLand"},
                                         Case{"LatinOne", "\xE9\xA0\xFF", "\xC3\xA9\xC2\xA0\xC3\xBF"},
                                         Case{"HighRow", "\x80\x99", "\xE2\x82\xAC\xE2\x84\xA2"},
                                         Case{"UndefinedByte", "\x9D", "\xC2\x9D"},
                                         Case{"StopsAtNul", "a\0b"s, "a"}),
                         CaseName);

class LfToCrLfTest : public testing::TestWithParam<Case> {};

TEST_P(LfToCrLfTest, Converts) {
  EXPECT_EQ(text::LfToCrLf(GetParam().input), GetParam().expected);
}

// A CR is added only where the byte before the LF isn't one, so "\r\r\n" stays as it is.
INSTANTIATE_TEST_SUITE_P(Cases, LfToCrLfTest,
                         testing::Values(Case{"LoneLf", "a\nb\n", "a\r\nb\r\n"},
                                         Case{"CrLfStays", "a\r\nb\r\n", "a\r\nb\r\n"},
                                         Case{"Mixed", "a\r\nb\nc", "a\r\nb\r\nc"},
                                         Case{"LeadingAndRepeated", "\n\n\nx", "\r\n\r\n\r\nx"},
                                         Case{"LoneCrStays", "a\rb\r\r\n", "a\rb\r\r\n"},
                                         Case{"Empty", "", ""}),
                         CaseName);

TEST(TextBoundary, ALetterOutsideAsciiIsConvertedAtEveryPlaceOfALongText) {
  // ASCII is copied in runs of eight bytes: é, and a NUL that ends the text, must be found at every offset
  // within and after such a run, both ways.
  for (std::size_t at = 0; at <= 20; ++at) {
    std::string utf8(20, 'a'), ansi(20, 'a');
    utf8.insert(at, "\xC3\xA9");
    ansi.insert(at, "\xE9");
    EXPECT_EQ(text::Utf8ToAnsi(utf8), ansi) << "at " << at;
    EXPECT_EQ(text::AnsiToUtf8(ansi), utf8) << "at " << at;
    const std::string cut(at, 'a');
    // The second tail puts a non-ASCII byte right behind the NUL, so a search that stops at either
    // must still honour the NUL first.
    for (const std::string& tail : {"\0"s + std::string(20, 'b'), "\0\xE9"s + std::string(20, 'b')}) {
      EXPECT_EQ(text::Utf8ToAnsi(cut + tail), cut) << "NUL at " << at;
      EXPECT_EQ(text::AnsiToUtf8(cut + tail), cut) << "NUL at " << at;
    }
    EXPECT_EQ(text::AnsiToUtf8(ansi.substr(0, at) + "\0"s + ansi.substr(at)), ansi.substr(0, at));
  }
}

TEST(TextBoundary, LfToCrLfLeavesTheRoomAskedFor) {
  // The 7 is spare capacity, not text: 1000 line feeds become 2000 bytes, with room for at least
  // 2007.
  const std::string text = text::LfToCrLf(std::string(1000, '\n'), 7);
  EXPECT_EQ(text.size(), 2000u);
  EXPECT_GE(text.capacity(), 2007u);
}

TEST(TextBoundary, EveryByteSurvivesTheTripThroughUtf8) {
  std::string all;
  // Starts at 1 because a NUL would end the text. The way back is Utf8ToAnsi since FromPlatform
  // would put a CR before byte 0x0A.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(text::Utf8ToAnsi(text::ToPlatform(all)), all);
}

TEST(TextBoundary, FromPlatformGivesWhatAnEditControlHolds) {
  EXPECT_EQ(text::FromPlatform("\xEF\xBB\xBFRace\tElf\nZ\xC3\xA9phyr\r\n\xCE\xA9\0Land\n"s),
            "Race\tElf\r\nZ\xE9phyr\r\n?");
}

TEST(TextBoundary, DropsOneByteOrderMarkAtTheStartOnly) {
  // Bytes are compared without decoding, so a second mark survives here, while Utf8ToAnsi turns it
  // into '?'.
  const Case cases[] = {
      {"Mark", "\xEF\xBB\xBFx", "x"},
      {"OnlyTheMark", "\xEF\xBB\xBF", ""},
      {"TwoMarks", "\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF"},
      {"MarkCutShort", "\xEF\xBB", "\xEF\xBB"},
      {"MarkAfterABlank", " \xEF\xBB\xBF", " \xEF\xBB\xBF"},
      {"Windows1252LettersOfTheMark", "\xEF\xBB\xBE", "\xEF\xBB\xBE"},
  };
  for (const Case& c : cases) EXPECT_EQ(text::DropByteOrderMark(c.input), c.expected) << c.name;
}

}  // namespace
}  // namespace qm
