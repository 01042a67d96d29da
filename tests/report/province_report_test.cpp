/*
 * Checks MCProvinceReport by building it from whole report texts and comparing either its getters
 * or the MCVeloriaError its constructor throws with fixed expectations. Failing inputs go through
 * ErrorOf, which turns the throw into a value whose number and text can be compared. Many inputs
 * are kHeader plus kBody with one piece swapped by Replace and the result passed through CrLf. The
 * expected numbers rise in the order the text is read: opening 1, name and date 2, race 3 and 4,
 * leader 5, then 6 to 19 for the fourteen figures. A text is reported for its earliest fault, so a
 * new case must be sound up to the point it is aimed at.
 */
#include "report/province_report.h"

#include <gtest/gtest.h>

#include <string>

#include "report/race_table.h"
#include "tests/support/report_texts.h"

namespace qm {
namespace {

using test::CrLf;
using test::HumanReport;
using test::Replace;

// Both constants are char pointers, which cannot be added to each other or to a literal, so one
// side of each + has to be a std::string. That is why the cases write std::string(kHeader) +
// "Rac".
constexpr const char* kHeader = "The Province of Ash (1:2) as of day 5.\n";
// The figures after the land run from 1 to 13, so each value tells its own place. A reader that
// took in one figure too many would return 12 for the boats instead of 13.
constexpr const char* kBody =
    "Race\tHuman\nLeader\tBob\nLand\t1,000\nPeasants 1\nEmployment 2%\nMoney 3\nFood 4\nRunes 5\n"
    "Networth 6\nSoldiers 7\nSwordsmen 8\nArchers 9\nKnights 10\nThieves 11\nWizards 12\nBoats 13\n";

// If nothing is thrown, the test is marked as failed but carries on with number 0, which no case
// here expects, so the remaining rows of a table still run.
MCVeloriaError ErrorOf(const std::string& text) {
  try {
    MCProvinceReport report(text);
  } catch (const MCVeloriaError& error) {
    return error;
  }
  // ADD_FAILURE and not FAIL, because FAIL returns without a value and compiles only in void
  // functions. The text is cut to 80 characters since some inputs are a megabyte long.
  ADD_FAILURE() << "parsed without error: " << text.substr(0, 80);
  return MCVeloriaError(0, "");
}

TEST(ProvinceReport, ParsesTheExampleReport) {
  const MCProvinceReport report(HumanReport());
  EXPECT_EQ(report.GetProvince(), "Ashenvale (4:12)");
  EXPECT_EQ(report.GetDate(), "March 3, YR2");
  EXPECT_EQ(report.GetLeader(), "Lord Aldric the Bold");
  EXPECT_EQ(report.GetRaceCount(), kHumanIndex);
  // Both arrays follow the order of the figures in the text, from land to boats, so an entry moved
  // in one needs the same move in the other.
  const std::string figures[] = {report.GetLand(),     report.GetPeasants(),   report.GetEmployed(),
                                 report.GetMoney(),    report.GetFood(),       report.GetRunes(),
                                 report.GetNetworth(), report.GetSoldiers(),   report.GetOffUnits(),
                                 report.GetDefUnits(), report.GetEliteUnits(), report.GetThieves(),
                                 report.GetWizards(),  report.GetBoats()};
  const std::string expected[] = {"1,000", "15,230", "92",    "123,456", "45,000", "8,200", "123,456",
                                  "1,000", "2,000",  "3,000", "500",     "250",    "400",   "12"};
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(figures[i], expected[i]) << "figure " << i;
  EXPECT_EQ(report.GetDefencePoints(), "12,000");
  EXPECT_EQ(report.GetOffencePoints(), "9,500");
  EXPECT_EQ(report.GetDefencePerAcre(), "12.00");
  // The per-acre values divide by the land of 1,000 and keep two decimals: 123,456 / 1,000 is
  // 123.456, shown as 123.46, and 250 thieves give 0.25.
  EXPECT_EQ(report.GetNetworthPerAcre(), "123.46");
  EXPECT_EQ(report.GetThievesPerAcre(), "0.25");
  EXPECT_EQ(report.GetWizardsPerAcre(), "0.40");
  // The cost fits a fifth of the troops: 1,000 + 2,000 + 3,000 + 500 is 6,500, and 6,500 / 5 is
  // 1,300.
  EXPECT_EQ(report.GetMilitaryCost(), "1,300 Gold Coins");
}

// The rows also fix the order of the checks: with a bad race and no leader label the result is 4,
// so the race is judged before the leader is looked for.
TEST(ProvinceReport, EveryFailureHasItsNumberAndMessage) {
  const std::string notValid = "ERROR : Not a valid string!";
  const std::string nameDate = "ERROR : Couldn't extract name/date from string!";
  const std::string findRace = "ERROR : Couldn't find Race in string!";
  const std::string readRace = "ERROR : Couldn't extract race from string!";
  const std::string badRace = "ERROR : Race name is not valid!";
  const std::string leader = "ERROR : Problem encountered when trying to find name of province's leader!";
  // A std::string copy, so that a literal can be joined to it with +.
  const std::string body = kBody;
  // The opening words fill indexes 0 to 14 and the name starts at 16. The bracket in "The Province
  // of)" sits at index 15, so it does not close a name and the row ends in 2.
  const struct {
    const char* what;
    // The race label is found by the first capital R after the first line, and four characters are
    // then stepped over whatever they are. "Ruler Bob" leaves "r" as the race name and "Race:"
    // leaves ":", so both give 4 and not 3.
    std::string text;
    int code;
    // Number 3 goes with two messages, so the number alone does not settle a case: one is for no
    // capital R after the first line, the other for an R with no name behind it.
    std::string message;
  } cases[] = {
      {"empty", "", 1, notValid},
      {"other letter case", CrLf("the Province of Ash (1:2) as of day 5.\n" + body), 1, notValid},
      {"shorter than the opening", "The Province o", 1, notValid},
      {"only the opening words", "The Province of", 2, nameDate},
      {"no as of", CrLf("The Province of Ash (1:2) day 5.\n" + body), 2, nameDate},
      {"as of then the dot", CrLf("The Province of Ash (1:2) as of.\n" + body), 2, nameDate},
      {"only blanks for a date", CrLf("The Province of Ash (1:2) as of  \t .\n" + body), 2, nameDate},
      {"no closing bracket", CrLf("The Province of Ash (1:2 as of day 5.\n" + body), 2, nameDate},
      {"bracket before index 16", CrLf("The Province of) as of day 5.\n" + body), 2, nameDate},
      {"no dot after as of", CrLf("The Province of Ash (1:2) as of day 5\n" + body), 2, nameDate},
      {"name after a lone line feed", "The Province of \nAsh (1:2) as of day 5.\r\n" + CrLf(body), 2,
       nameDate},
      {"date across a lone line feed", "The Province of Ash (1:2) as of day\n5.\r\n" + CrLf(body), 2,
       nameDate},
      {"no line end at all", "The Province of Ash (1:2) as of day 5. Race Human", 3, findRace},
      {"no capital R after the first line", CrLf(std::string(kHeader) + "race human\n"), 3, findRace},
      {"only blanks after the label", CrLf(std::string(kHeader) + "Race \t \n  "), 3, readRace},
      {"label cut short at the end", CrLf(std::string(kHeader) + "Rac"), 3, readRace},
      {"label at the very end", CrLf(std::string(kHeader) + "Race"), 3, readRace},
      // The appended blanks end a race name at the very end: it is read in full, and the leader is missing.
      {"race name at the very end", CrLf(std::string(kHeader) + "Race Human"), 5, leader},
      {"lower-case race", CrLf(kHeader + Replace(body, "Human", "human")), 4, badRace},
      {"plural race", CrLf(kHeader + Replace(body, "Human", "Humans")), 4, badRace},
      {"colon after the label", CrLf(kHeader + Replace(body, "Race\t", "Race:\t")), 4, badRace},
      {"punctuation on the race", CrLf(kHeader + Replace(body, "Human", "Human,")), 4, badRace},
      {"capital R before the label", CrLf(std::string(kHeader) + "Ruler Bob\n" + body), 4, badRace},
      {"bad race and no leader", CrLf(kHeader + Replace(Replace(body, "Human", "Troll"), "Leader", "Chief")),
       4, badRace},
      {"no leader label", CrLf(kHeader + Replace(body, "Leader", "Chief")), 5, leader},
      {"no land label", CrLf(kHeader + Replace(body, "Land", "Area")), 5, leader},
      {"labels only before the race",
       CrLf("The Province of Ash (1:2) as of day 5. Leader Land\nRace Human 1"), 5, leader},
  };
  for (const auto& c : cases) {
    const MCVeloriaError error = ErrorOf(c.text);
    EXPECT_EQ(error.GetCode(), c.code) << c.what;
    EXPECT_EQ(error.GetErrorText(), c.message) << c.what;
  }
}

// Cutting after a label keeps the earlier figures in place, so the first one missing is the one
// under test. The text cut at the land still holds both "Leader" and "Land", which is why it fails
// with 6 and not with 5.
TEST(ProvinceReport, AMissingFigureFailsWithItsOwnNumber) {
  // The example cut just before each figure in turn, after its label: land (6) to boats (19).
  const std::string report = HumanReport();
  const char* labels[] = {"Land",     "Peasants",  "Employment", "Money",   "Food",    "Runes",   "Networth",
                          "Soldiers", "Swordsmen", "Archers",    "Knights", "Thieves", "Wizards", "Boats"};
  // The count is written out and has to match the array. The number follows the index: Soldiers is
  // at 7 and expects 13.
  for (int i = 0; i < 14; ++i) {
    // The line end in front and the tab behind limit the match to a label that opens its line, so
    // the same word inside other text is not taken.
    const std::string label = std::string("\r\n") + labels[i] + "\t";
    const std::size_t at = report.find(label);
    // This has to stop the test: npos plus the 7 characters of the land label would wrap round to
    // 6, cut the text inside its opening words and report a misleading number.
    ASSERT_NE(at, std::string::npos) << labels[i];
    const MCVeloriaError error = ErrorOf(report.substr(0, at + label.size()));
    EXPECT_EQ(error.GetCode(), 6 + i) << labels[i];
    EXPECT_EQ(error.GetErrorText(), "ERROR : Could not find correct place in string!") << labels[i];
  }
}

TEST(ProvinceReport, FailuresNoInputReachesStillCarryTheirTexts) {
  // The appended spaces end every figure, and a built report always has a valid race.
  const MCVeloriaError overrun = MakeReportError(ReportFault::kFigureOverrun, 13);
  EXPECT_EQ(overrun.GetCode(), 13);
  EXPECT_EQ(overrun.GetErrorText(), "ERROR : Error when getting info from string!");
  // Called without a number, this fault carries the fixed 99, while the figure fault above carries
  // the number it was given.
  const MCVeloriaError raceCount = MakeReportError(ReportFault::kRaceCount);
  EXPECT_EQ(raceCount.GetCode(), 99);
  EXPECT_EQ(raceCount.GetErrorText(), "ERROR : GetRaceCount() failure!!!");
}

TEST(ProvinceReport, ReadsTheHeaderLine) {
  const struct {
    // The province keeps its closing bracket, as the cut comes after the first ')'. In the literal
    // "\xC9ire" the escape ends by itself because i is not a hexadecimal digit; a letter from a to
    // f there would need a split literal.
    std::string firstLine, province, date;
  } cases[] = {
      {"The Province of Ash (1:2) as of day 5.", "Ash (1:2)", "day 5"},
      {"The Province of    Ash (1:2) as of   day 5 .", "Ash (1:2)", "day 5 "},  // trailing blanks stay
      {"The Province of Ash (a) b (1:2) as of day 5.", "Ash (a)", "day 5"},     // cut at the first ')'
      {"The Province ofXAsh (1:2) as of day 5.", "Ash (1:2)", "day 5"},         // index 15 is skipped
      {"The Province of \xC9ire (1:2) as of day 5.", "\xC9ire (1:2)", "day 5"},
  };
  for (const auto& c : cases) {
    const MCProvinceReport report(CrLf(c.firstLine + "\n" + kBody));
    EXPECT_EQ(report.GetProvince(), c.province) << c.firstLine;
    EXPECT_EQ(report.GetDate(), c.date) << c.firstLine;
  }
}

// Name and date are searched for separately. In "Alias of (1:2) as of day 5." the first "as of"
// lies inside "Alias of", so the date begins at "(1:2)", yet the province still runs to the ')'
// that stands behind that match.
TEST(ProvinceReport, TakesTheFirstAsOfAndTheFirstDotAfterIt) {
  const struct {
    std::string firstLine, province, date;
  } cases[] = {
      {"The Province of Ash (1:2) as of day 5. Seen as of day 6.", "Ash (1:2)", "day 5"},
      {"The Province of Ash (1:2) as of day 5.5.", "Ash (1:2)", "day 5"},
      {"The Province of St. Ash (1:2) as of day 5.", "St. Ash (1:2)", "day 5"},  // a dot before it
      {"The Province of Alias of (1:2) as of day 5.", "Alias of (1:2)", "(1:2) as of day 5"},
  };
  for (const auto& c : cases) {
    const MCProvinceReport report(CrLf(c.firstLine + "\n" + kBody));
    EXPECT_EQ(report.GetProvince(), c.province) << c.firstLine;
    EXPECT_EQ(report.GetDate(), c.date) << c.firstLine;
  }
}

TEST(ProvinceReport, EachStepStartsExactlyWhereItsRuleSays) {
  // Texts where a step that started one character early or late would read something else: the first
  // line from the text's first character, the date right after "as of", the race label right after a
  // lone CR (the character after the CR is looked at too), the race name right after its four-character
  // label.
  const std::string body = Replace(kBody, "Race\tHuman\n", "");
  const struct {
    const char* what;
    std::string text;
    std::string date;
  } cases[] = {
      {"date right after as of", CrLf("The Province of Ash (1:2) as ofday 5.\nRace Human\n" + body), "day 5"},
      {"label right after a lone CR", "The Province of Ash (1:2) as of day 5.\rRace Human\r\n" + CrLf(body),
       "day 5"},
      {"name right after the label", CrLf("The Province of Ash (1:2) as of day 5.\nRaceHuman\n" + body),
       "day 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MCProvinceReport report(c.text);
    EXPECT_EQ(report.GetProvince(), "Ash (1:2)");  // read from the text's first character on
    EXPECT_EQ(report.GetDate(), c.date);
    // "RaceHuman" read from one character later would give "uman", and from one earlier "eHuman".
    // Neither is a race, so the constructor would throw before this line.
    EXPECT_EQ(report.GetRaceCount(), kHumanIndex);
    EXPECT_EQ(report.GetLand(), "1,000");
    EXPECT_EQ(report.GetBoats(), "13");
  }
}

TEST(ProvinceReport, ARaceNameEndsAtAnyBlankByte) {
  // Blank is a byte from 0 to 32 or from 128 to 255, so a no-break space (0xA0) ends the name; DEL does not.
  const struct {
    std::string after;
    bool valid;
  } cases[] = {{"\x01", true}, {" ", true},     {"\x80", true}, {"\xA0", true},
               {"\xFF", true}, {"\x7F", false}, {"!", false}};
  for (const auto& c : cases) {
    // Two no-break spaces also stand between the label and the name, so the skip before the name
    // has to treat high bytes as blanks too.
    const std::string text =
        CrLf(kHeader + Replace(kBody, "Race\tHuman\n", "Race\xA0\xA0Human" + c.after + "\n"));
    if (c.valid) {
      // The byte is logged as a number because it may not be printable. Where char is signed, 0xA0
      // shows as -96.
      EXPECT_EQ(MCProvinceReport(text).GetRaceCount(), kHumanIndex) << static_cast<int>(c.after[0]);
    } else {
      EXPECT_EQ(ErrorOf(text).GetCode(), 4) << static_cast<int>(c.after[0]);
    }
  }
}

// The set trimmed here is narrower than the blanks that end a race name: 0xA0 ends a name in the
// test above but stays at both ends of a leader. Merging the two sets would break one of the
// tests.
TEST(ProvinceReport, TrimsWhiteSpaceButNoOtherBlank) {
  // White space is space, tab, LF, VT, FF and CR; backspace, SO and a no-break space are kept.
  const struct {
    // The literals are split after \x08 and \xA0 because a hex escape takes in each hexadecimal
    // digit that follows, and B is one. The same holds for the A of "Ash" and the d of "day"
    // further down.
    std::string leader, kept;
  } leaders[] = {{" \v\f\tBob\t\f\v ", "Bob"},
                 {"\x08"
                  "Bob\x0E",
                  "\x08"
                  "Bob\x0E"},
                 {"\xA0"
                  "Bob\xA0",
                  "\xA0"
                  "Bob\xA0"}};
  for (const auto& c : leaders) {
    const MCProvinceReport report(CrLf(kHeader + Replace(kBody, "Leader\tBob", "Leader" + c.leader)));
    EXPECT_EQ(report.GetLeader(), c.kept) << static_cast<int>(c.leader[0]);
  }

  const MCProvinceReport report(
      CrLf("\v\f \t\n\r\nThe Province of \v\fAsh (1:2) as of\v\f day 5.\n" + std::string(kBody)));
  EXPECT_EQ(report.GetProvince(), "Ash (1:2)");
  EXPECT_EQ(report.GetDate(), "day 5");
  const MCProvinceReport kept(
      CrLf("The Province of \xA0"
           "Ash (1:2) as of\xA0"
           "day 5.\n" +
           std::string(kBody)));
  EXPECT_EQ(kept.GetProvince(),
            "\xA0"
            "Ash (1:2)");
  EXPECT_EQ(kept.GetDate(),
            "\xA0"
            "day 5");
  // Only white space is dropped before the opening words are compared, so with one of these bytes
  // in front the text no longer starts with them and fails with 1.
  for (const char* start : {"\x08", "\x0E", "\xA0"}) {
    EXPECT_EQ(ErrorOf(start + CrLf(kHeader + std::string(kBody))).GetCode(), 1) << static_cast<int>(start[0]);
  }
}

// The boats' 12 runs to the last byte of the input, so it is closed only by the blanks that are
// appended to the text before reading.
TEST(ProvinceReport, AcceptsLeadingWhiteSpaceAndAFigureAtTheVeryEnd) {
  std::string text = " \r\n\t\r\n" + HumanReport();
  text.erase(text.size() - 2);  // no line end after the boats figure
  const MCProvinceReport report(text);
  EXPECT_EQ(report.GetProvince(), "Ashenvale (4:12)");
  EXPECT_EQ(report.GetBoats(), "12");
}

// The name is what stands between "Leader" and the next "Land", trimmed and ended at its line end.
// "Bob Landis" therefore becomes "Bob", and the search for figures starts from the "Land" inside
// that name without harm, since "is" holds no digit.
TEST(ProvinceReport, ReadsTheLeaderBetweenItsLabelsAndTheFiguresFromTheLand) {
  const struct {
    std::string body, leader;
  } cases[] = {
      {kBody, "Bob"},
      {Replace(kBody, "Leader\tBob", "Leader\t  Lord Bob the Bold  "), "Lord Bob the Bold"},
      {Replace(kBody, "Leader\tBob", "Leader\tBob Landis"), "Bob"},  // cut at the first "Land"
      {Replace(Replace(kBody, "Leader\tBob\n", ""), "Land\t1,000\n", "Land\t1,000\nLeader Bob\n"), ""},
      // A name on the line after its label is found; the lines after it are not taken in.
      {Replace(kBody, "Leader\tBob", "Leader\n  Bob\nTitle Lord"), "Bob"},
      // Digits and commas in the name are part of it, not figures.
      {Replace(kBody, "Leader\tBob", "Leader\tBob the 2nd"), "Bob the 2nd"},
      {Replace(kBody, "Leader\tBob", "Leader\tBob, the Bold"), "Bob, the Bold"},
      {Replace(kBody, "Leader\tBob", "Leader\t1,2,3"), "1,2,3"},
  };
  const char* figures[] = {"1,000", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
  // Each variant expects the same fourteen figures, which shows that nothing in the name was
  // counted. Had the 2 of "2nd" been taken as the land, the later figures would all be one place
  // off.
  for (const auto& c : cases) {
    const MCProvinceReport report(CrLf(kHeader + c.body));
    EXPECT_EQ(report.GetLeader(), c.leader) << c.body;
    const std::string read[] = {report.GetLand(),     report.GetPeasants(),   report.GetEmployed(),
                                report.GetMoney(),    report.GetFood(),       report.GetRunes(),
                                report.GetNetworth(), report.GetSoldiers(),   report.GetOffUnits(),
                                report.GetDefUnits(), report.GetEliteUnits(), report.GetThieves(),
                                report.GetWizards(),  report.GetBoats()};
    for (std::size_t i = 0; i < std::size(figures); ++i) EXPECT_EQ(read[i], figures[i]) << c.body;
  }
}

TEST(ProvinceReport, ReadsFiguresByPositionAlone) {
  // Soldiers "1.5": the point splits it, and every later figure moves up by one.
  const MCProvinceReport decimal(CrLf(kHeader + Replace(kBody, "Soldiers 7", "Soldiers 1.5")));
  EXPECT_EQ(decimal.GetSoldiers(), "1");
  EXPECT_EQ(decimal.GetOffUnits(), "5");
  // With 1 and 5 taking two places, the archers read 8, the knights 9, the thieves 10 and the
  // wizards 11. The boats get 12 and the final 13 is left unread.
  EXPECT_EQ(decimal.GetBoats(), "12");

  const MCProvinceReport minus(CrLf(kHeader + Replace(kBody, "Money 3", "Money -3")));
  // A minus is not a figure character, so it is passed over like the words between figures.
  EXPECT_EQ(minus.GetMoney(), "3");

  // Before the land label a figure still counts: with "Land" ahead of "Leader" the name is empty, and a
  // digit standing between the two labels is read as the second figure.
  const MCProvinceReport early(CrLf(kHeader + Replace(Replace(kBody, "Leader\tBob\n", ""), "Land\t1,000\n",
                                                      "Land\t1,000\nLeader Bob the 2nd\n")));
  EXPECT_EQ(early.GetLeader(), "");
  EXPECT_EQ(early.GetLand(), "1,000");
  EXPECT_EQ(early.GetPeasants(), "2");
  EXPECT_EQ(early.GetBoats(), "12");
}

TEST(ProvinceReport, FindsEachFigureAfterGapsOfEveryLengthAndByte) {
  // The gaps between figures are searched many bytes at a time: a figure must be found at every offset
  // within such a block, behind bytes that lie next to '0'-'9' and ',' in value or are high bytes.
  const std::string awkward = "/:+-.\x7F\xB0\xB9\xAC\xAF\xBA";
  for (std::size_t length = 0; length < 70; ++length) {
    std::string gap = " ";
    // Adding the length turns the pattern by one byte each round, so the eleven bytes do not keep
    // the same offsets as the gap grows.
    for (std::size_t i = 0; i < length; ++i) gap += awkward[(i + length) % awkward.size()];
    gap += ' ';
    // The eight numbers from 33 to 10 fill the places from money to elite units, so "Unknown"
    // falls exactly where the thieves are due.
    const std::string body = "Race\tHuman\nLeader\tBob\nLand" + gap + "1,000" + gap + "11" + gap + "22" +
                             gap + "33 44 55 66 77 88 99 10" + gap + "Unknown" + gap + "12 13";
    const MCProvinceReport report(CrLf(kHeader + body));
    EXPECT_EQ(report.GetLand(), "1,000") << "gap of " << length;
    EXPECT_EQ(report.GetPeasants(), "11") << "gap of " << length;
    EXPECT_EQ(report.GetEmployed(), "22") << "gap of " << length;
    EXPECT_EQ(report.GetThieves(), "Unknown") << "gap of " << length;
    EXPECT_EQ(report.GetWizards(), "12") << "gap of " << length;
    EXPECT_EQ(report.GetBoats(), "13") << "gap of " << length;
  }
}

// The word fills the thieves' place as a number would. If it were skipped, the wizards' 9 would be
// read as the thieves and the boats' 0 as the wizards. The ratio has no number to divide and
// repeats the word.
TEST(ProvinceReport, UnknownThievesKeepTheLaterFigures) {
  const MCProvinceReport report(test::OrcUnknownThievesReport());
  EXPECT_EQ(report.GetThieves(), "Unknown");
  EXPECT_EQ(report.GetThievesPerAcre(), "Unknown");
  EXPECT_EQ(report.GetWizards(), "9");
  EXPECT_EQ(report.GetBoats(), "0");
}

// The word counts only where the thieves' figure is due. A search of the whole text would find the
// one after the boats and replace the 250.
TEST(ProvinceReport, UnknownLaterInTheTextDoesNotHideTheThieves) {
  const MCProvinceReport report(HumanReport() + "Spies\tUnknown\r\n");
  EXPECT_EQ(report.GetThieves(), "250");
  EXPECT_EQ(report.GetWizards(), "400");
  EXPECT_EQ(report.GetBoats(), "12");
  EXPECT_EQ(report.GetThievesPerAcre(), "0.25");
}

TEST(ProvinceReport, EveryRaceGivesItsUnitsAndStrengths) {
  // The example's troops (1,000 soldiers, 2,000 offensive, 3,000 defensive, 500 elite) under each race.
  const struct {
    const char *race, *offUnit, *defUnit, *eliteUnit, *defence, *offence;
    int index;
  } cases[] = {
      {"Avian", "Harpies", "Griffins", "Drakes", "11,500", "10,000", 0},
      {"Dwarf", "Axemen", "Archers", "Berserkers", "13,000", "10,000", 1},
      {"Elf", "Heros", "Archers", "Elf Lords", "16,000", "10,500", 2},
      {"Faery", "Swordsmen", "Magicians", "Beastmasters", "14,000", "7,500", 3},
      {"Halfling", "Spearmen", "Archers", "Half-Giants", "12,000", "9,000", 4},
      {"Human", "Swordsmen", "Archers", "Knights", "12,000", "9,500", 5},
      {"Orc", "Warriors", "Hammerthrowers", "Ogres", "11,000", "10,500", 6},
  };
  for (const auto& c : cases) {
    // Only the race name changes, and the input's unit labels stay those of the Human example.
    // Figures are read by position and the printed unit names follow the race, so the Avian row
    // shows "Harpies : 2,000".
    const MCProvinceReport report(Replace(HumanReport(), "Race\tHuman", std::string("Race\t") + c.race));
    EXPECT_EQ(report.GetRaceCount(), c.index) << c.race;
    EXPECT_EQ(report.GetDefencePoints(), c.defence) << c.race;
    EXPECT_EQ(report.GetOffencePoints(), c.offence) << c.race;
    const std::string text = report.GetText();
    const std::pair<const char*, const char*> units[] = {
        {c.offUnit, "2,000"}, {c.defUnit, "3,000"}, {c.eliteUnit, "500"}};
    for (const auto& [unit, count] : units) {
      // The line feeds on both sides make the match cover a whole line, so a longer unit name with
      // the same ending does not pass.
      EXPECT_NE(text.find(std::string("\n") + unit + " : " + count + "\n"), std::string::npos) << c.race;
    }
  }
}

TEST(ProvinceReport, HugeFiguresSaturateInsteadOfWrapping) {
  const std::string huge(40, '9');
  // 3,000,000,000 is too large for a signed 32-bit integer and forty nines are too large for 64
  // bits. The getters give the figures back as text, unchanged; the limit shows only in values
  // computed from them.
  const MCProvinceReport report(Replace(Replace(HumanReport(), "Soldiers\t1,000", "Soldiers\t3,000,000,000"),
                                        "Knights\t500", "Knights\t" + huge));
  EXPECT_EQ(report.GetSoldiers(), "3,000,000,000");
  EXPECT_EQ(report.GetEliteUnits(), huge);
  EXPECT_EQ(report.GetDefencePoints(), "18,446,744,073,709,551,615");
  // This fits a total that first stops at 2^64 - 1 and is then divided by 5. Dividing each figure
  // before adding would give a larger result, 600,000,000 more from the soldiers alone.
  EXPECT_EQ(report.GetMilitaryCost(), "3,689,348,814,741,910,323 Gold Coins");
}

TEST(ProvinceReport, HostileTextsEndInAListedError) {
  std::string allBytes = "The Province of ";
  // The counter is an int because a byte-sized one could not reach 256 and the loop would not end.
  // The line feed at value 10 comes before the ')' at 41, so the first line ends without a name
  // and the result is 2.
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  const std::string opening = "The Province of Ash (1:2) as of day 5.\r\n";
  // A run of commas counts as one figure: it is taken as the land, and the peasants are the first
  // to be missing, hence 7. NUL bytes are blanks, so there the land itself is missing, hence 6.
  const struct {
    const char* what;
    std::string text;
    int code;
  } cases[] = {
      {"every byte value", allBytes, 2},
      {"only white space", std::string(1000, '\n'), 1},
      {"a megabyte without a line end", "The Province of (" + std::string(1 << 20, 'x'), 2},
      {"a megabyte of capital R", opening + std::string(1 << 20, 'R'), 4},
      {"a megabyte race word", opening + "Race " + std::string(1 << 20, 'H'), 4},
      {"a megabyte of commas", opening + "Race Human Leader Land" + std::string(1 << 20, ','), 7},
      {"NUL bytes in the figures", opening + "Race Human Leader Land" + std::string(100, '\0'), 6},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text).GetCode(), c.code) << c.what;
}

}  // namespace
}  // namespace qm
