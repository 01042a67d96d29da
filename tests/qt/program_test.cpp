// The quillmark program as a user runs it: a separate process on a real X server, worked with real key
// presses and mouse clicks (xdotool), with the real X clipboard on the other side (xclip).

#include <gtest/gtest.h>

#include <QTest>

#include "res/resource.h"
#include "tests/qt/gui_script.h"
#include "tests/qt/program_files.h"
#include "tests/qt/running_program.h"
#include "tests/qt/x_clipboard.h"

namespace qm::test {
namespace {

// With no clipboard manager on the display, a program that ends keeps serving what it put on the
// clipboard until another program takes the clipboard, and only then exits.
TEST(QuillmarkProgram, TheSummaryOutlivesTheDialogUntilAnotherProgramTakesTheClipboard) {
  PutClipboardText(ExampleReport());
  RunningProgram program(kProgram);
  program.Key("Return");  // the focus is on "&Quick"
  ASSERT_TRUE(program.WaitForWindow("QMK"));
  program.Key("Return");  // OK is the default button
  ASSERT_TRUE(program.WaitUntilGone("QMK"));
  EXPECT_EQ(ClipboardString(), QuickFilterOutput().toStdString());
  program.Key("Escape");
  ASSERT_TRUE(program.WaitUntilGone(kMainDialogCaption));
  EXPECT_EQ(ClipboardString(), QuickFilterOutput().toStdString());
  EXPECT_TRUE(program.IsRunning());

  // It blocks no second start, and exits once another program takes the clipboard.
  RunningProgram second(kProgram);
  PutClipboardText("another text");
  EXPECT_EQ(program.WaitForExit(), 0);
  EXPECT_EQ(ClipboardString(), "another text");
  second.Key("Escape");
  EXPECT_EQ(second.WaitForExit(), 0);
}

TEST(QuillmarkProgram, EscapeAfterACancelledQuickEndsTheProgramAtOnce) {
  PutClipboardText(ExampleReport());
  RunningProgram program(kProgram);
  program.Key("Return");
  ASSERT_TRUE(program.WaitForWindow("QMK"));
  program.Key("Escape");
  ASSERT_TRUE(program.WaitUntilGone("QMK"));
  program.Key("Escape");
  EXPECT_EQ(program.WaitForExit(), 0);
  EXPECT_EQ(ClipboardString(), ExampleReport().toStdString());
}

TEST(QuillmarkProgram, QuickByMouseCancelledLeavesTheReportForTheNextQuick) {
  PutClipboardText(ExampleReport());
  RunningProgram program(kProgram);
  program.ClickControl(IDC_QUICK);
  ASSERT_TRUE(program.WaitForWindow("QMK"));
  program.Key("Escape");
  ASSERT_TRUE(program.WaitUntilGone("QMK"));
  EXPECT_EQ(ClipboardString(), ExampleReport().toStdString());

  program.Key("alt+q");
  ASSERT_TRUE(program.WaitForWindow("QMK"));
  program.Key("Return");
  ASSERT_TRUE(program.WaitUntilGone("QMK"));
  EXPECT_EQ(ClipboardString(), QuickFilterOutput().toStdString());

  // A second Quick reads the summary, which is no report: the error box, and the clipboard stays.
  program.Key("alt+q");
  ASSERT_TRUE(program.WaitForWindow("Veloria Util Error"));
  program.Key("Return");
  ASSERT_TRUE(program.WaitUntilGone("Veloria Util Error"));
  EXPECT_EQ(ClipboardString(), QuickFilterOutput().toStdString());
  program.Key("alt+F4");
  ASSERT_TRUE(program.WaitUntilGone(kMainDialogCaption));
  PutClipboardText("another text");
  EXPECT_EQ(program.WaitForExit(), 0);
}

TEST(QuillmarkProgram, PasteEditAndCopyWithTheKeyboardAndMouse) {
  PutClipboardText(ExampleReport());
  RunningProgram program(kProgram);
  program.Key("alt+p");
  program.ClickControl(IDC_LAND);
  program.Key("ctrl+a");
  program.Type("2000");
  for (int box = IDC_CHECK_LEADER; box <= IDC_CHECK_FOOD; ++box) {
    // Untick every field but the land; the statistics stay ticked.
    if (box != IDC_CHECK_LAND && (box < IDC_CHECK_NWACRE || box > IDC_CHECK_MILCOST))
      program.ClickControl(box);
  }
  program.Key("alt+c");
  ASSERT_TRUE(program.WaitForWindow("QMK"));
  program.Key("Return");
  ASSERT_TRUE(program.WaitUntilGone("QMK"));
  EXPECT_EQ(ClipboardString(), std::string("Land : 2000 Acres\n"
                                           "\n"
                                           "Total Defence Points : 12,000 Points\n"
                                           "Defence To Acre Ratio : 6.00\n"
                                           "Total Offence Points : 9,500 Points\n"
                                           "Thieves To Acre Ratio : 0.13\n"
                                           "NetWorth To Acre Ratio : 61.73\n"
                                           "Wizard To Acre Ratio : 0.20\n"
                                           "Military Cost : 1,300 Gold Coins\n"));
  program.Key("Escape");
  ASSERT_TRUE(program.WaitUntilGone(kMainDialogCaption));
  EXPECT_EQ(ClipboardString().substr(0, 18), "Land : 2000 Acres\n");
  PutClipboardText("another text");
  EXPECT_EQ(program.WaitForExit(), 0);
}

TEST(QuillmarkProgram, EnterInAFieldEndsTheProgram) {
  RunningProgram program(kProgram);
  program.ClickControl(IDC_PROVINCE);
  program.Key("Return");
  EXPECT_EQ(program.WaitForExit(), 0);
}

struct MenuWay {
  const char* name;
  std::function<void(RunningProgram&)> open;
};

void PrintTo(const MenuWay& value, std::ostream* out) {
  *out << value.name;
}

class QuillmarkSystemMenu : public testing::TestWithParam<MenuWay> {};

TEST_P(QuillmarkSystemMenu, OpensTheModalAboutBox) {
  RunningProgram program(kProgram);
  GetParam().open(program);
  QTest::qWait(300);
  // Opened by the mouse the menu starts on no item, by the keyboard on Move (Restore is greyed): either way
  // Up goes round to its last item, "&About Quillmark...".
  program.Key("Up");
  program.Key("Return");
  ASSERT_TRUE(program.WaitForWindow("About Quillmark"));
  program.Key("Escape");
  ASSERT_TRUE(program.WaitUntilGone("About Quillmark"));
  program.Key("Escape");
  EXPECT_EQ(program.WaitForExit(), 0);
}

TEST(QuillmarkProgram, CloseInTheSystemMenuEndsTheProgram) {
  RunningProgram program(kProgram);
  program.Key("Menu");
  QTest::qWait(300);
  program.Key("Up");  // from Move round to "&About Quillmark..."
  program.Key("Up");  // past the separator: "&Close"
  program.Key("Return");
  EXPECT_EQ(program.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, QuillmarkSystemMenu,
    testing::Values(MenuWay{"RightClick",
                            [](RunningProgram& program) {
                              program.ClickAt({3, 3}, 3);
                            }},
                    MenuWay{"MenuKey", [](RunningProgram& program) { program.Key("Menu"); }},
                    MenuWay{"ShiftF10", [](RunningProgram& program) { program.Key("shift+F10"); }}),
    [](const testing::TestParamInfo<MenuWay>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace qm::test
