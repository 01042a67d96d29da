// Copy and Cut: the summary of the ticked lines, its preview and the clipboard.

#include "tests/dialog/formatter_fixture.h"

namespace qm::test {
namespace {

// Covers the 25 consecutive ids, both ends included, so a test can then tick just the boxes whose
// lines it wants.
void UntickAll(headless::Session& s) {
  for (int id = kFirstCheckId; id <= kLastCheckId; ++id) s.Tick(id, false);
}

// The same text is expected twice, first in the preview box and then, once IDOK confirms it, on
// the clipboard.
TEST_F(FormatterTest, CopyWithEveryBoxTickedWritesEveryLineOfTheDialog) {
  // The dialog's summary differs from the report's own in one fixed text only: "Boats : ".
  const std::string expected = Replace(ReadData("human-report.summary.txt"), "Boats 12", "Boats : 12");
  session.clipboard().SetText(HumanReport());
  ExpectBox(IDOK, expected, "QMK", MB_OKCANCEL);
  Run([](headless::Session& s) {
    s.Click(IDC_PASTE);
    s.Click(IDC_COPY);
  });
  EXPECT_EQ(session.clipboard().Text(), expected);
  EXPECT_EQ(session.clipboard().WriteCount(), 1);
}

TEST_F(FormatterTest, CopyTakesEachTickedLineFromTheDialogAsItStands) {
  struct Case {
    const char* what;
    int box;
    // Runs after the ticks are set and before Copy is clicked; left empty when the start-up
    // defaults are what the case needs.
    headless::UserScript edit;
    std::string expected;
  };
  // The expected texts all differ, so a Copy that wrote nothing would leave the previous case's
  // line on the clipboard and fail. In the last case, 10 soldiers cost 10 / 5 = 2.
  const Case cases[] = {
      {"only the date: no label", IDC_CHECK_DATE, {}, "Unknown\n"},
      {"only the defence points: an empty line first",
       IDC_CHECK_DEFPOINTS,
       {},
       "\nTotal Defence Points : 0 Points\n"},
      {"an empty field keeps its line", IDC_CHECK_LAND, [](headless::Session& s) { s.Replace(IDC_LAND, ""); },
       "Land :  Acres\n"},
      {"a unit line follows the race", IDC_CHECK_OFFENSIVE,
       [](headless::Session& s) { s.Choose(IDC_RACE, "Orc"); }, "Warriors : 0\n"},
      {"the race line is the race chosen", IDC_CHECK_RACE,
       [](headless::Session& s) { s.Choose(IDC_RACE, "Elf"); }, "Race : Elf\n"},
      {"a field edited by hand, as typed", IDC_CHECK_SOLDIERS,
       [](headless::Session& s) { s.Replace(IDC_SOLDIERS, "about 12"); }, "Soliders : about 12\n"},
      {"an accented letter in its OEM form", IDC_CHECK_PROVINCE,
       [](headless::Session& s) { s.Replace(IDC_PROVINCE, "Caf\xE9"); }, "Province : Caf\x82\n"},
      {"a live statistic as shown", IDC_CHECK_MILCOST,
       [](headless::Session& s) { s.Replace(IDC_SOLDIERS, "10"); }, "Military Cost : 2 GoldCoins\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectBox(IDOK, c.expected, "QMK", MB_OKCANCEL);
    // Starts the program anew for this case, so edits and ticks from the case before are gone,
    // while the session and its clipboard carry on.
    Run([&](headless::Session& s) {
      UntickAll(s);
      s.Tick(c.box);
      // Cases written with {} hold no function, and calling an empty one would fail.
      if (c.edit) c.edit(s);
      s.Click(IDC_COPY);
    });
    EXPECT_EQ(session.clipboard().Text(), c.expected);
  }
}

TEST_F(FormatterTest, CopyWithNoBoxTickedAlertsUnderTheApplicationsName) {
  session.SetApplicationName("qm-under-test");
  // Text that no summary could produce, so the check after the run shows that the alert path left
  // the clipboard alone.
  session.clipboard().SetText("what was there");
  ExpectBox(IDOK, "ALERT : Atleast one box should be checked!", "qm-under-test", MB_OK);
  Run([](headless::Session& s) {
    UntickAll(s);
    s.Click(IDC_COPY);
  });
  EXPECT_EQ(session.clipboard().Text(), "what was there");
  EXPECT_EQ(session.clipboard().WriteCount(), 0);
}

TEST_F(FormatterTest, CancelledCopyLeavesTheClipboard) {
  // A picture rather than text: a Copy that emptied the clipboard before asking would lose it even
  // if it wrote no summary afterwards.
  session.clipboard().SetPicture();
  session.AnswerMessageBox(IDCANCEL);
  Run([](headless::Session& s) { s.Click(IDC_COPY); });
  EXPECT_EQ(session.clipboard().GetContent(), headless::Clipboard::Content::Picture);
  EXPECT_EQ(session.clipboard().WriteCount(), 0);
}

TEST_F(FormatterTest, ConfirmedCutCopiesThenClearsKeepingTheTicks) {
  ExpectBox(IDOK, "Leader : Bob\nHammerthrowers : 25\n", "QMK", MB_OKCANCEL);
  Run([](headless::Session& s) {
    UntickAll(s);
    s.Tick(IDC_CHECK_LEADER);
    s.Tick(IDC_CHECK_DEFENSIVE);
    // The race is chosen before Cut because it supplies the unit caption: Orc turns the defensive
    // line into "Hammerthrowers", the word the expected preview holds.
    s.Choose(IDC_RACE, "Orc");
    s.Replace(IDC_LEADER, "Bob");
    s.Replace(IDC_DEFENSIVE, "25");
    s.Click(IDC_CUT);
    // Clearing also takes the race from Orc back to index 5, Human. This helper does not look at
    // ticks, so the loop below checks them.
    ExpectClearState(s);
    for (int id = kFirstCheckId; id <= kLastCheckId; ++id) {
      EXPECT_EQ(s.IsChecked(id), id == IDC_CHECK_LEADER || id == IDC_CHECK_DEFENSIVE) << "box " << id;
    }
  });
  EXPECT_EQ(session.clipboard().Text(), "Leader : Bob\nHammerthrowers : 25\n");
}

// Answers are used in the order they are queued, so the three below must match the order of the
// clicks in the script.
TEST_F(FormatterTest, CutClearsOnlyAfterItsOwnCopySucceeded) {
  // An earlier confirmed Copy must not make a later, cancelled or empty, Cut wipe the user's edits.
  session.AnswerMessageBox(IDOK);      // the Copy
  session.AnswerMessageBox(IDCANCEL);  // the Cut's preview
  session.AnswerMessageBox(IDOK);      // the Cut's alert: nothing ticked
  Run([](headless::Session& s) {
    s.Replace(IDC_PROVINCE, "Kept");
    s.Click(IDC_COPY);
    // Taken after the Copy, so the comparison covers the Cut alone.
    const DialogState before = Snapshot(s);
    s.Click(IDC_CUT);
    EXPECT_EQ(Snapshot(s), before);
    UntickAll(s);
    // A snapshot includes the ticks, so the earlier one no longer matches once the boxes are
    // unticked and a new one is needed.
    const DialogState unticked = Snapshot(s);
    s.Click(IDC_CUT);
    EXPECT_EQ(Snapshot(s), unticked);
    EXPECT_EQ(s.Text(IDC_PROVINCE), "Kept");
  });
  // The single write belongs to the confirmed Copy; neither Cut adds one.
  EXPECT_EQ(session.clipboard().WriteCount(), 1);
}

}  // namespace
}  // namespace qm::test
