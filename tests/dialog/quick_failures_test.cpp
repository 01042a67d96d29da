// Quick, and what Paste and Quick do with a clipboard they cannot use.

#include <cctype>
#include <functional>
#include <tuple>

#include "tests/dialog/formatter_fixture.h"

namespace qm::test {
namespace {

// Makes the dialog differ from its defaults, so that an untouched dialog is told from a cleared one.
void EditSome(headless::Session& s) {
  // Start-up selects Human with the boxes ticked, so Dwarf, ten elites, a new name and one cleared
  // tick each move a different kind of control off its default.
  s.Choose(IDC_RACE, "Dwarf");
  s.Replace(IDC_ELITES, "10");
  s.Replace(IDC_PROVINCE, "Mine");
  s.Tick(IDC_CHECK_FOOD, false);
}

// The first Quick's box is answered with OK, which replaces the report on the clipboard with the
// summary; the second Quick then fails on that summary. Both clicks must leave the edited fields
// as they were.
TEST_F(FormatterTest, QuickConfirmedPutsTheFullReportTextOnTheClipboardAndLeavesTheDialog) {
  const std::string summary = ReadData("human-report.summary.txt");
  session.clipboard().SetText(HumanReport());
  ExpectBox(IDOK, summary, "QMK", MB_OKCANCEL);
  // The second Quick reads the first one's text, which is no report.
  ExpectBox(IDOK, "ERROR : Not a valid string!", "Veloria Util Error", MB_ICONERROR);
  Run([](headless::Session& s) {
    EditSome(s);
    const DialogState before = Snapshot(s);
    s.Click(IDC_QUICK);
    EXPECT_EQ(Snapshot(s), before);
    s.Click(IDC_QUICK);
    EXPECT_EQ(Snapshot(s), before);
  });
  EXPECT_EQ(session.clipboard().Text(), summary);
  // One write for two clicks: the failing second Quick wrote nothing.
  EXPECT_EQ(session.clipboard().WriteCount(), 1);
}

// Cancel must leave the report in place without a write, so the Paste that follows can still read
// it and fill in the province.
TEST_F(FormatterTest, QuickCancelledKeepsTheReportForAPaste) {
  session.clipboard().SetText(HumanReport());
  session.AnswerMessageBox(IDCANCEL);
  Run([](headless::Session& s) {
    s.Click(IDC_QUICK);
    s.Click(IDC_PASTE);
    EXPECT_EQ(s.Text(IDC_PROVINCE), "Ashenvale (4:12)");
  });
  EXPECT_EQ(session.clipboard().Text(), HumanReport());
  EXPECT_EQ(session.clipboard().WriteCount(), 0);
}

// One row of the table: `fill` brings the clipboard into the state that `what` names, and the same
// message and caption are expected from Paste and Quick alike.
struct Unusable {
  const char* what;
  std::function<void(headless::Clipboard&)> fill;
  std::string message;
  std::string caption;
};

// The report from its first "Race" to the end, behind a line break, so a row can supply its own
// opening line. It is built before main runs; a fixture without "Race" would make substr throw
// there.
const std::string kBody = "\r\n" + HumanReport().substr(HumanReport().find("Race"));

const Unusable kUnusable[] = {
    {"nothing", [](headless::Clipboard& c) { c.Empty(); }, "No string found in clipboard", "ClipBoard Error"},
    {"a picture", [](headless::Clipboard& c) { c.SetPicture(); }, "No string found in clipboard",
     "ClipBoard Error"},
    {"an empty text", [](headless::Clipboard& c) { c.SetText(""); }, "No string found in clipboard",
     "ClipBoard Error"},
    {"held by another program",
     [](headless::Clipboard& c) {
       // A good report is put in first, so the error can only come from the clipboard being held.
       c.SetText(HumanReport());
       c.SetHeldByOtherProgram(true);
     },
     "No string found in clipboard", "ClipBoard Error"},
    {"no report", [](headless::Clipboard& c) { c.SetText("Hello there\r\n"); }, "ERROR : Not a valid string!",
     "Veloria Util Error"},
    {"opening words in lower case",
     [](headless::Clipboard& c) { c.SetText(Replace(HumanReport(), "The Province of", "the province of")); },
     "ERROR : Not a valid string!", "Veloria Util Error"},
    {"no date", [](headless::Clipboard& c) { c.SetText("The Province of Ash (1:2) day 5." + kBody); },
     "ERROR : Couldn't extract name/date from string!", "Veloria Util Error"},
    {"no race",
     [](headless::Clipboard& c) { c.SetText("The Province of Ash (1:2) as of day 5.\r\nrace human\r\n"); },
     "ERROR : Couldn't find Race in string!", "Veloria Util Error"},
    {"race label alone",
     [](headless::Clipboard& c) { c.SetText("The Province of Ash (1:2) as of day 5.\r\nRace \t "); },
     "ERROR : Couldn't extract race from string!", "Veloria Util Error"},
    {"unknown race", [](headless::Clipboard& c) { c.SetText(Replace(HumanReport(), "Human", "Troll")); },
     "ERROR : Race name is not valid!", "Veloria Util Error"},
    {"no leader", [](headless::Clipboard& c) { c.SetText(Replace(HumanReport(), "Leader", "Chief")); },
     "ERROR : Problem encountered when trying to find name of province's leader!", "Veloria Util Error"},
    {"a figure missing",
     [](headless::Clipboard& c) {
       const std::string report = HumanReport();
       // The 8 is the length of CR LF, "Boats" and the tab, so the text ends right after the
       // label, with its figure cut off. The fixture must contain that label.
       c.SetText(report.substr(0, report.find("\r\nBoats\t") + 8));
     },
     "ERROR : Could not find correct place in string!", "Veloria Util Error"},
};

// The parameter pairs a command's control id with an index into kUnusable.
class UnusableClipboardTest : public FormatterTest,
                              public ::testing::WithParamInterface<std::tuple<int, std::size_t>> {};

TEST_P(UnusableClipboardTest, ShowsItsErrorAndChangesNothing) {
  const int command = std::get<0>(GetParam());
  const Unusable& c = kUnusable[std::get<1>(GetParam())];
  c.fill(session.clipboard());
  // Taken after `fill` and before the click, so the comparisons at the end show only what the
  // command did.
  const headless::Clipboard::Content content = session.clipboard().GetContent();
  const auto text = session.clipboard().Text();
  ExpectBox(IDOK, c.message, c.caption, MB_ICONERROR);
  Run([&](headless::Session& s) {
    EditSome(s);
    // Taken after the edits, so a command that reset the dialog to its defaults would be noticed.
    const DialogState before = Snapshot(s);
    s.Click(command);
    EXPECT_EQ(Snapshot(s), before);
  });
  // Exactly one box: a command stops at its first error.
  EXPECT_EQ(session.MessageBoxes().size(), 1u);
  EXPECT_EQ(session.clipboard().GetContent(), content);
  EXPECT_EQ(session.clipboard().Text(), text);
  EXPECT_EQ(session.clipboard().WriteCount(), 0);
}

// Two commands times twelve rows give 24 tests; the range excludes its end, so new rows are picked
// up by themselves.
INSTANTIATE_TEST_SUITE_P(PasteAndQuick, UnusableClipboardTest,
                         ::testing::Combine(::testing::Values(IDC_PASTE, IDC_QUICK),
                                            ::testing::Range<std::size_t>(0, std::size(kUnusable))),
                         [](const auto& test) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs unique names, so "a picture" becomes "Paste_a_picture". Two
                           // rows must not have the same `what`.
                           std::string name = std::get<0>(test.param) == IDC_PASTE ? "Paste_" : "Quick_";
                           for (const char* p = kUnusable[std::get<1>(test.param)].what; *p != '\0'; ++p) {
                             // The cast matters because isalnum is undefined for negative char
                             // values.
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace qm::test
