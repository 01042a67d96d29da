#include "report/many_reports.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/report_texts.h"

namespace qm {
namespace {

// A small report of a province named `name`, its last line without a line end; LF line ends, which
// CrLf turns into the CR LF that a report takes.
std::string Report(const std::string& name, const std::string& race = "Orc") {
  return "The Province of " + name + " (1:2) as of day 5.\nRace\t" + race +
         "\nLeader\tGrim\nLand\t800\nPeasants 1\nEmployment 2%\nMoney 3\nFood 4\nRunes 5\nNetworth 6\n"
         "Soldiers 7\nWarriors 8\nHammerthrowers 9\nOgres 10\nThieves 11\nWizards 12\nBoats 13";
}
constexpr std::size_t kReportLines = 17;

// What one report gave: its line, and its province or its error number.
struct Seen {
  std::size_t line;
  std::string province;  // empty when it failed
  int code;              // 0 when it parsed
  bool operator==(const Seen&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{line " << s.line << ", '" << s.province << "', " << s.code << "}";
  }
};

std::vector<Seen> Outcomes(const std::string& text, bool& allParsed) {
  std::vector<Seen> seen;
  allParsed = ForEachReport(text, [&](const ReportOutcome& o) {
    ASSERT_NE(o.report == nullptr, o.error == nullptr) << "exactly one of report and error";
    seen.push_back(o.report != nullptr ? Seen{o.line, o.report->GetProvince(), 0}
                                       : Seen{o.line, "", o.error->GetCode()});
  });
  return seen;
}

TEST(ManyReports, EachReportIsParsedInOrderWithTheLineItBeginsAt) {
  const std::size_t n = kReportLines;
  const struct {
    const char* what;
    std::string text;
    bool allParsed;
    std::vector<Seen> expected;
  } cases[] = {
      {"two good, one bad in the middle",
       Report("Ash") + "\n" + Report("Elm", "Gnome") + "\n\n" + Report("Oak") + "\n",
       false,
       {{1, "Ash (1:2)", 0}, {n + 1, "", 4}, {2 * n + 2, "Oak (1:2)", 0}}},
      {"text before the first report, and a report at the end without a line end",
       "Here are today's reports:\n\n" + Report("Ash") + "\n" + Report("Elm"),
       true,
       {{3, "Ash (1:2)", 0}, {n + 3, "Elm (1:2)", 0}}},
      {"CR LF line ends count the same lines",
       test::CrLf("hi\n" + Report("Ash") + "\n" + Report("Elm") + "\n"),
       true,
       {{2, "Ash (1:2)", 0}, {n + 2, "Elm (1:2)", 0}}},
      {"indented opening words begin a report; the same words within a line do not",
       Report("Ash") + "\nsee The Province of Fen\n  \t" + Report("Elm"),
       true,
       {{1, "Ash (1:2)", 0}, {n + 2, "Elm (1:2)", 0}}},
      {"a report cut short fails with its own figure's number, the next one still parses",
       Report("Ash").substr(0, Report("Ash").find("Wizards")) + Report("Elm"),
       false,
       {{1, "", 18}, {n - 1, "Elm (1:2)", 0}}},
      {"no report at all fails as one report", "hello\nworld\n", false, {{1, "", 1}}},
      {"an empty text fails as one report", "", false, {{1, "", 1}}},
  };
  for (const auto& c : cases) {
    bool allParsed = !c.allParsed;
    EXPECT_EQ(Outcomes(test::CrLf(c.text), allParsed), c.expected) << c.what;
    EXPECT_EQ(allParsed, c.allParsed) << c.what;
  }
}

TEST(ManyReports, EachReportIsTheOneItsOwnTextGives) {
  // A report read among others gives the same full report text as on its own: nothing of its neighbours
  // runs into it.
  const std::string ash = test::HumanReport(), elm = test::OrcUnknownThievesReport();
  std::vector<std::string> texts;
  // The Orc fixture ends without a line end, and a report begins only at the start of a line.
  EXPECT_TRUE(ForEachReport(ash + elm + "\r\n" + ash, [&](const ReportOutcome& o) {
    if (o.report != nullptr) texts.push_back(o.report->GetText());
  }));
  const std::vector<std::string> expected = {MCProvinceReport(ash).GetText(), MCProvinceReport(elm).GetText(),
                                             MCProvinceReport(ash).GetText()};
  EXPECT_EQ(texts, expected);
}

}  // namespace
}  // namespace qm
