// The quillmark program as a user runs it: a separate process on a real X server, worked with real key
// presses and mouse clicks (xdotool), with the real X clipboard on the other side (xclip).

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "res/resource.h"
#include "tests/qt/focus_mark.h"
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

// A dark colour scheme as KDE's settings give it to every Qt program of the session, read by Qt's own
// KDE theme.
constexpr char kDarkKdeColours[] =
    "[Colors:Button]\nBackgroundNormal=49,54,59\nForegroundNormal=239,240,241\n"
    "[Colors:Selection]\nBackgroundNormal=61,174,233\nForegroundNormal=239,240,241\n"
    "[Colors:View]\nBackgroundNormal=35,38,41\nForegroundNormal=239,240,241\n"
    "[Colors:Window]\nBackgroundNormal=49,54,59\nForegroundNormal=239,240,241\n";

struct ColourScheme {
  const char* name;
  const char* kdeColours;  // null: the toolkit's default palette
  QRgb window;             // the dialog's background in it
};

void PrintTo(const ColourScheme& value, std::ostream* out) {
  *out << value.name;
}

// A picture of a window of the program once it has painted what the last key changed: unlike the
// picture before the key, where there is one, and the same for a fifth of a second.
QImage Picture(unsigned long window, const QImage& before = QImage()) {
  auto grab = [window] {
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(
        QImage::Format_RGB32);
  };
  QImage last = grab();
  QElapsedTimer clock;
  clock.start();
  for (int same = 0; same < 2 && clock.elapsed() < 5000;) {
    QTest::qWait(100);
    const QImage now = grab();
    same = now == last && now != before ? same + 1 : 0;
    last = now;
  }
  return last;
}

// The rows of the picture in which some pixel changed by at least 3:1, as runs of rows, each with the
// columns its changes span.
std::vector<QRect> ChangedBands(const QImage& before, const QImage& after) {
  std::vector<QRect> bands;
  bool inBand = false;
  for (int y = 0; y < before.height(); ++y) {
    QRect row;
    for (int x = 0; x < before.width(); ++x) {
      if (Contrast(before.pixel(x, y), after.pixel(x, y)) >= 3.0) row |= QRect(x, y, 1, 1);
    }
    if (row.isEmpty()) {
      inBand = false;
    } else if (inBand) {
      bands.back() |= row;
    } else {
      bands.push_back(row);
      inBand = true;
    }
  }
  return bands;
}

class QuillmarkFocusMarks : public testing::TestWithParam<ColourScheme> {};

// The program as a keyboard user sees it, on the default palette and on a desktop's dark one: Tab from
// Quick to the first field and on to the race list moves a ring that each control shows while it has the
// focus; in the preview OK shows it from the start, and Shift+Tab moves it to the text.
TEST_P(QuillmarkFocusMarks, FollowTheKeyboardThroughTheDialogAndThePreview) {
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  const bool kde = GetParam().kdeColours != nullptr;
  if (kde) {
    QFile file(config.filePath("kdeglobals"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().kdeColours);
    file.close();
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    qputenv("KDE_SESSION_VERSION", "5");
  }
  PutClipboardText(ExampleReport());
  RunningProgram program(kProgram);
  if (kde) {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CURRENT_DESKTOP", "KDE_SESSION_VERSION"})
      qunsetenv(name);
  }
  const unsigned long dialog = program.WindowId();
  const QImage onQuick = Picture(dialog);
  ASSERT_EQ(onQuick.pixel(1, 1), GetParam().window) << "the colour scheme the program runs with";
  program.Key("Tab");
  const QImage onProvince = Picture(dialog, onQuick);
  program.Key("Tab");
  const QImage onRace = Picture(dialog, onProvince);
  {
    SCOPED_TRACE("Quick");
    ExpectFocusMark(onProvince, onQuick, RunningProgram::ControlPlace(IDC_QUICK));
  }
  {
    SCOPED_TRACE("Province");
    ExpectFocusMark(onQuick, onProvince, RunningProgram::ControlPlace(IDC_PROVINCE));
  }
  {
    SCOPED_TRACE("Race");
    ExpectFocusMark(onProvince, onRace, RunningProgram::ControlPlace(IDC_RACE));
  }

  program.Key("alt+q");
  ASSERT_TRUE(program.WaitForWindow("QMK"));
  const unsigned long box = program.WindowId("QMK");
  const QImage onOk = Picture(box);
  program.Key("shift+Tab");
  const QImage onText = Picture(box, onOk);
  // The text above, OK below: each where its ring came or went.
  const std::vector<QRect> bands = ChangedBands(onOk, onText);
  ASSERT_EQ(bands.size(), 2u) << "the text's ring and OK's";
  {
    SCOPED_TRACE("the preview's text");
    ExpectFocusMark(onOk, onText, bands[0]);
  }
  {
    SCOPED_TRACE("OK");
    ExpectFocusMark(onText, onOk, bands[1]);
  }
  program.Key("Escape");
  ASSERT_TRUE(program.WaitUntilGone("QMK"));
  program.Key("Escape");
  EXPECT_EQ(program.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Palettes, QuillmarkFocusMarks,
                         testing::Values(ColourScheme{"Default", nullptr, qRgb(0xef, 0xef, 0xef)},
                                         ColourScheme{"DarkKdeScheme", kDarkKdeColours, qRgb(49, 54, 59)}),
                         [](const testing::TestParamInfo<ColourScheme>& testInfo) {
                           return std::string(testInfo.param.name);
                         });

}  // namespace
}  // namespace qm::test
