// Reading the clipboard again: each read sees only what the clipboard holds now, never what an earlier
// read left in the bridge's hidden edit.

#include "tests/dialog/formatter_fixture.h"

namespace qm::test {
namespace {

TEST_F(FormatterTest, EachReadSeesOnlyTheClipboardOfThatMoment) {
  ExpectBox(IDOK, "No string found in clipboard", "ClipBoard Error", MB_ICONERROR);
  Run([](headless::Session& s) {
    s.clipboard().SetText(HumanReport());
    s.Click(IDC_PASTE);
    ASSERT_EQ(s.Text(IDC_PROVINCE), "Ashenvale (4:12)");

    // Another report copied in the game: the second Paste shows that one.
    s.clipboard().SetText(OrcUnknownThievesReport());
    s.Click(IDC_PASTE);
    EXPECT_EQ(s.Text(IDC_PROVINCE), "Mistveil (7:3)");
    EXPECT_EQ(s.Text(IDC_LEADER), "Grak");
    EXPECT_EQ(s.Selection(IDC_RACE), 6);

    // The clipboard emptied since: the report read before must not come back.
    s.clipboard().Empty();
    const DialogState before = Snapshot(s);
    s.Click(IDC_QUICK);
    EXPECT_EQ(Snapshot(s), before);
  });
  EXPECT_EQ(session.MessageBoxes().size(), 1u);
  EXPECT_EQ(session.clipboard().WriteCount(), 0);
}

}  // namespace
}  // namespace qm::test
