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

// The outcomes of `text` read whole, or with `pieces` set, handed to a ReportStream in pieces that end at
// those offsets.
std::vector<Seen> Outcomes(const std::string& text, bool& allParsed,
                           const std::vector<std::size_t>* pieces = nullptr) {
  std::vector<Seen> seen;
  const EachReport each = [&](const ReportOutcome& o) {
    ASSERT_NE(o.report == nullptr, o.error == nullptr) << "exactly one of report and error";
    seen.push_back(o.report != nullptr ? Seen{o.line, o.report->GetProvince(), 0}
                                       : Seen{o.line, "", o.error->GetCode()});
  };
  if (pieces == nullptr) {
    allParsed = ForEachReport(text, each);
    return seen;
  }
  ReportStream stream(each);
  std::size_t from = 0;
  for (const std::size_t end : *pieces) {
    stream.Append(std::string_view(text).substr(from, end - from));
    from = end;
  }
  stream.Append(std::string_view(text).substr(from));
  allParsed = stream.Finish();
  return seen;
}

struct ManyReportsCase {
  const char* what;
  std::string text;
  bool allParsed;
  std::vector<Seen> expected;
};

std::vector<ManyReportsCase> Cases() {
  const std::size_t n = kReportLines;
  return {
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
      // A form feed is white space to a report, but no blank before a line's opening words: the text is
      // one report, read whole, until a line opens one.
      {"a text that no line opens is still one report", "\f" + Report("Ash"), true, {{1, "Ash (1:2)", 0}}},
      {"text before the first report that could be a report is still skipped",
       "\f" + Report("Ash") + "\n" + Report("Elm"),
       true,
       {{n + 1, "Elm (1:2)", 0}}},
      {"the opening words cut short open nothing", "The Prov\nThe Province o", false, {{1, "", 1}}},
      {"blanks alone at the end open nothing", Report("Ash") + "\n \t ", true, {{1, "Ash (1:2)", 0}}},
  };
}

TEST(ManyReports, EachReportIsParsedInOrderWithTheLineItBeginsAt) {
  for (const auto& c : Cases()) {
    bool allParsed = !c.allParsed;
    EXPECT_EQ(Outcomes(test::CrLf(c.text), allParsed), c.expected) << c.what;
    EXPECT_EQ(allParsed, c.allParsed) << c.what;
  }
}

TEST(ManyReports, ATextInPiecesOfAnySizeGivesTheOutcomesOfTheWholeText) {
  for (const auto& c : Cases()) {
    const std::string text = test::CrLf(c.text);
    std::vector<std::vector<std::size_t>> splits;
    for (std::size_t at = 0; at <= text.size(); ++at) splits.push_back({at});  // two pieces
    std::vector<std::size_t> bytes(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) bytes[at] = at;  // a byte at a time, an empty one first
    splits.push_back(bytes);
    for (const auto& pieces : splits) {
      bool allParsed = !c.allParsed;
      EXPECT_EQ(Outcomes(text, allParsed, &pieces), c.expected) << c.what << ", first piece " << pieces[0];
      EXPECT_EQ(allParsed, c.allParsed) << c.what;
    }
  }
}

TEST(ManyReports, TheStartOfATextTellsWhetherItCanBeAReport) {
  const struct {
    std::string start;
    ReportOpening opening;
  } cases[] = {
      {"", ReportOpening::kUndecided},
      {" \t\r\n\v\f", ReportOpening::kUndecided},
      {"\r\n  The Prov", ReportOpening::kUndecided},
      {"The Province of", ReportOpening::kOpens},
      {"\v\f The Province ofAsh", ReportOpening::kOpens},
      {"The province of", ReportOpening::kCannotOpen},
      {"  Thx", ReportOpening::kCannotOpen},
      {"\xA0The Province of", ReportOpening::kCannotOpen},  // a no-break space is no white space
      {"\xEF\xBB\xBFThe Province of", ReportOpening::kCannotOpen},
      {"Here are today's reports", ReportOpening::kCannotOpen},
  };
  const std::string rest = " Ash (1:2) as of day 5.\r\nRace\tOrc";
  for (const auto& c : cases) {
    std::size_t whiteSpace = 0;
    EXPECT_EQ(ReadReportOpening(c.start, whiteSpace), c.opening) << c.start;
    // Asked again as the text grows, byte by byte, the answer is the same as for the whole start.
    std::size_t growing = 0;
    ReportOpening last = ReportOpening::kUndecided;
    for (std::size_t size = 0; size <= c.start.size(); ++size) {
      last = ReadReportOpening(std::string_view(c.start).substr(0, size), growing);
    }
    EXPECT_EQ(last, c.opening) << c.start;
    // The report itself agrees: a text that cannot open is no valid string, whatever follows it.
    if (c.opening == ReportOpening::kUndecided) continue;
    try {
      const MCProvinceReport report(c.start + rest);
      EXPECT_EQ(c.opening, ReportOpening::kOpens) << c.start;
    } catch (const MCVeloriaError& e) {
      EXPECT_EQ(e.GetCode() == 1, c.opening == ReportOpening::kCannotOpen)
          << c.start << ": " << e.GetErrorText();
    }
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
