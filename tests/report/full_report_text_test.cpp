/*
 * Checks the text that GetText gives for two sample reports and for variants of the first made
 * with Replace. One test compares every byte with a stored file; the others look at the layout,
 * unit names, code page and unusual leader values. They pick lines by number through Line, so a
 * line added to or removed from the report shifts their expectations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "report/province_report.h"
#include "tests/support/report_texts.h"

namespace qm {
namespace {

using test::HumanReport;
using test::Replace;

// Each pass moves start just behind the next line end: for "a\nb\n" and n = 2, start becomes 2 and
// the result is "b". The text must have at least n - 1 line ends, since a failed find plus 1 wraps
// to 0, the first line.
std::string Line(const std::string& text, int n) {  // 1-based
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

TEST(FullReportText, IsExactlyTheExpectedBytes) {
  EXPECT_EQ(MCProvinceReport(HumanReport()).GetText(), test::ReadData("human-report.summary.txt"));
}

TEST(FullReportText, HasTwentySixLinesAndOneEmptyLineBeforeTheTotals) {
  for (const std::string& report : {HumanReport(), test::OrcUnknownThievesReport()}) {
    const std::string text = MCProvinceReport(report).GetText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 26);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // The first line end of the pair closes the line above and the second is the one that opens
    // the searched string, hence the - 1. The next check starts one character further on, so it
    // also catches two empty lines in a row.
    EXPECT_EQ(text.find("\n\n"), text.find("\nTotal Defence Points : ") - 1);
    EXPECT_EQ(text.find("\n\n", text.find("\n\n") + 1), std::string::npos);
  }
}

TEST(FullReportText, UsesTheRaceUnitNamesAndUnknownThieves) {
  const std::string text = MCProvinceReport(test::OrcUnknownThievesReport()).GetText();
  EXPECT_EQ(Line(text, 4), "Race : Orc");
  EXPECT_EQ(Line(text, 13), "Warriors : 4,000");
  EXPECT_EQ(Line(text, 14), "Hammerthrowers : 1,000");
  EXPECT_EQ(Line(text, 15), "Ogres : 2,000");
  EXPECT_EQ(Line(text, 16), "Thieves : Unknown");
  EXPECT_EQ(Line(text, 18), "Boats 0");
  // An unknown number of thieves makes the ratio unknown as well, not 0.00.
  EXPECT_EQ(Line(text, 23), "Thieves To Acre Ratio : Unknown");
  EXPECT_EQ(Line(text, 25), "Wizard To Acre Ratio : 0.00");  // 9 / 2,400 = 0.00375
}

TEST(FullReportText, IsInTheOemCodePage) {
  const std::string text = MCProvinceReport(Replace(HumanReport(), "Ashenvale", "Caf\xE9")).GetText();
  // The letter é is byte E9 in Windows code page 1252 and byte 82 in OEM code pages 437 and 850.
  EXPECT_EQ(Line(text, 2), "Province : Caf\x82 (4:12)");
}

TEST(FullReportText, ConvertsAHighByteAtEveryPlaceOfAWord) {
  // The text is checked for high bytes eight at a time; the province's é moves through all eight places.
  for (std::size_t k = 0; k < 8; ++k) {
    const std::string before(k, 'A');
    const std::string text =
        MCProvinceReport(Replace(HumanReport(), "Ashenvale", before + "\xE9sh")).GetText();
    EXPECT_EQ(Line(text, 2), "Province : " + before + "\x82sh (4:12)") << k;
  }
}

TEST(FullReportText, EmptyValuesKeepTheirLines) {
  const std::string text = MCProvinceReport(Replace(HumanReport(), "Lord Aldric the Bold", "")).GetText();
  EXPECT_EQ(Line(text, 3), "Leader : ");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 26);
}

TEST(FullReportText, ALeaderSpreadOverLinesStaysOnOne) {
  const std::string text =
      MCProvinceReport(Replace(HumanReport(), "Lord Aldric the Bold", "\r\nLord Aldric\r\nthe Bold"))
          .GetText();
  // The leading line break is skipped and the value ends at the next one, so "the Bold" is
  // dropped, not joined on.
  EXPECT_EQ(Line(text, 3), "Leader : Lord Aldric");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 26);
}

TEST(FullReportText, CannotBeParsedAgain) {
  try {
    // Reaching FAIL means that the constructor accepted the text. An exception of another type is
    // not caught here, and GoogleTest reports it as a failure too.
    MCProvinceReport again(MCProvinceReport(HumanReport()).GetText());
    FAIL() << "a full report text parsed as a report";
  } catch (const MCVeloriaError& error) {
    EXPECT_EQ(error.GetCode(), 1);
  }
}

}  // namespace
}  // namespace qm
