// The formatter dialog on the Qt platform in a real X server, worked with the mouse and keyboard, with the
// real X clipboard on the other side (xclip).

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <map>
#include <string>

#include "res/resource.h"
#include "res/version.h"
#include "tests/qt/formatter_script.h"
#include "tests/qt/gui_script.h"
#include "tests/qt/x_clipboard.h"

namespace qm::test {
namespace {

// Works the formatter dialog with simulated clicks and keys, and compares its labels, its message
// boxes and the X clipboard with expected texts. Each test hands a lambda to RunFormatterDialog
// and, where the case needs clipboard content, puts it there first. The answer to a box or menu is
// registered before the action that opens it, because a modal window holds up the code behind that
// action. What such a window showed is stored through references in locals outside the lambda,
// mostly to be checked once the dialog has run. The typing and error cases are tables of data,
// each run by one parameterized test.
QByteArray ExampleReport() {
  QFile file(QStringLiteral(QM_SOURCE_DIR "/examples/province-report.txt"));
  // A missing file throws, so the test fails here instead of going on with empty text that looks
  // like an empty clipboard.
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no example report");
  return file.readAll();
}

// The summary of the example report with every box ticked, as Copy builds it from the dialog.
const char* const kEverySummaryLine =
    "March 3, YR2\n"
    "Province : Ashenvale (4:12)\n"
    "Leader : Lord Aldric the Bold\n"
    "Race : Human\n"
    "Land : 1,000 Acres\n"
    "Peasants : 15,230\n"
    "Employed : 92%\n"
    "Money : 123,456 GoldCoins\n"
    "Food : 45,000 Bushels\n"
    "Runes : 8,200 Runes\n"
    "Networth : 123,456 GoldCoins\n"
    "Soliders : 1,000\n"
    "Swordsmen : 2,000\n"
    "Archers : 3,000\n"
    "Knights : 500\n"
    "Thieves : 250\n"
    "Wizards : 400\n"
    "Boats : 12\n"
    "\n"
    "Total Defence Points : 12,000 Points\n"
    "Defence To Acre Ratio : 12.00\n"
    "Total Offence Points : 9,500 Points\n"
    "Thieves To Acre Ratio : 0.25\n"
    "NetWorth To Acre Ratio : 123.46\n"
    "Wizard To Acre Ratio : 0.40\n"
    "Military Cost : 1,300 Gold Coins\n";

// The tests that untick boxes reach just the ids listed here. A ticked box left out would stay
// ticked, and the test with no box ticked would then get a summary instead of the alert.
const int kCheckBoxes[] = {1041, 1042, 1043, 1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053,
                           1054, 1055, 1056, 1057, 1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065};

// Serves both as the expected start values and as the list of labels that Labels() reads. The
// networth ratio starts as "1.0" with one decimal, while a calculated one has two, such as
// "10.00", so a comparison also shows whether that label was recalculated.
const std::map<int, QString> kDefaultLabels = {
    {IDC_DEFPOINTS, "0"}, {IDC_DEFACRE, "0.00"}, {IDC_OFFPOINTS, "0"},        {IDC_THIEFACRE, "0.00"},
    {IDC_NWACRE, "1.0"},  {IDC_WIZACRE, "0.00"}, {IDC_MILCOST, "0 GoldCoins"}};

// Takes its ids from kDefaultLabels, so the result has the same keys and can be compared as a
// whole map; a label added there is read here with no further change.
std::map<int, QString> Labels(QWidget& dialog) {
  std::map<int, QString> labels;
  for (const auto& [id, text] : kDefaultLabels) labels[id] = TextOf(dialog, id);
  return labels;
}

TEST(FormatterDialog, StartsTickedAsHumanWithTheFocusOnQuick) {
  RunFormatterDialog([](QWidget& dialog) {
    // Compares addresses: the focus must be on this very button, not on one that looks like it.
    EXPECT_EQ(QApplication::focusWidget(), &ControlOf<QPushButton>(dialog, IDC_QUICK));
    for (int id : kCheckBoxes) EXPECT_TRUE(ControlOf<QCheckBox>(dialog, id).isChecked()) << id;
    EXPECT_EQ(TextOf(dialog, IDC_RACE), "Human");
    EXPECT_EQ(TextOf(dialog, IDC_CHECK_OFFENSIVE), "Swordsmen :");
    EXPECT_EQ(TextOf(dialog, IDC_CHECK_DEFENSIVE), "Archers :");
    EXPECT_EQ(TextOf(dialog, IDC_CHECK_ELITES), "Knights :");
    EXPECT_EQ(TextOf(dialog, IDC_PROVINCE), "Unknown");
    EXPECT_EQ(Labels(dialog), kDefaultLabels);
    EXPECT_FALSE(dialog.windowIcon().isNull());
  });
}

// Follows one report through the dialog: the clipboard fills the fields, and the fields with their
// ticks make the summary, which must be the same in the preview and on the clipboard.
TEST(FormatterDialog, PasteThenCopyWithEveryBoxTicked) {
  PutClipboardText(ExampleReport());
  SeenBox preview;
  std::optional<QByteArray> copied;
  RunFormatterDialog([&](QWidget& dialog) {
    Click(ControlOf<QPushButton>(dialog, IDC_PASTE));
    EXPECT_EQ(TextOf(dialog, IDC_PROVINCE), "Ashenvale (4:12)");
    EXPECT_EQ(TextOf(dialog, IDC_LEADER), "Lord Aldric the Bold");
    EXPECT_EQ(TextOf(dialog, IDC_MILCOST), "1,300 Gold Coins");
    // Has to come before the click on Copy, which opens the preview. Return takes OK, the answer
    // that lets the copy go ahead.
    AnswerNextMessageBox(preview, [](qt::MessageBoxWindow& box) { PressKey(box, Qt::Key_Return); });
    Click(ControlOf<QPushButton>(dialog, IDC_COPY));
    // Read while the dialog is still up, so that closing it has no part in the result.
    copied = ClipboardText();
  });
  EXPECT_TRUE(preview.shown);
  EXPECT_EQ(preview.caption, "QMK");
  EXPECT_FALSE(preview.errorIcon);
  EXPECT_EQ(preview.buttons, QStringList({"OK", "Cancel"}));
  EXPECT_EQ(preview.text, kEverySummaryLine);
  // An optional without a value is unequal to any byte array, so a clipboard without text fails
  // here without a separate check.
  EXPECT_EQ(copied, QByteArray(kEverySummaryLine));
}

// One row of typed input. A label not named in the changes is still checked, since it has to keep
// its default.
struct TypingCase {
  const char* name;
  std::vector<std::pair<int, QString>> typed;  // field, text, in order
  std::map<int, QString> changed;              // the labels that differ from their defaults afterwards
};

// GoogleTest finds this by the namespace of its argument, so it must stay in the same namespace as
// the struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const TypingCase& value, std::ostream* out) {
  *out << value.name;
}

class FormatterTyping : public testing::TestWithParam<TypingCase> {};

TEST_P(FormatterTyping, UpdatesTheStatisticsLabels) {
  std::map<int, QString> labels;
  RunFormatterDialog([&labels](QWidget& dialog) {
    for (const auto& [field, text] : GetParam().typed) Retype(ControlOf<QLineEdit>(dialog, field), text);
    labels = Labels(dialog);
  });
  // Lays the changes over a copy of the defaults. For "Soldiers" four labels are replaced and the
  // other three must still read as at the start.
  std::map<int, QString> expected = kDefaultLabels;
  for (const auto& [id, text] : GetParam().changed) expected[id] = text;
  EXPECT_EQ(labels, expected);
}

// The figures can be followed by hand. 100 soldiers on the starting land of 1 give 100 / 1 =
// 100.00 defence per acre and cost 20, or 0.2 each; the 6,500 troops of the second case cost 1,300
// at the same rate. 600 thieves on 300 acres give 600 / 500 = 1.20, not 2.00, while 9 wizards on
// 120 acres are divided by the real 120: 0.075, shown as 0.07. Empty land gives 0.00 instead of a
// division by zero. The last case expects no label to change.
INSTANTIATE_TEST_SUITE_P(
    Fields, FormatterTyping,
    testing::Values(TypingCase{"Soldiers",
                               {{IDC_SOLDIERS, "100"}},
                               {{IDC_DEFPOINTS, "100"},
                                {IDC_DEFACRE, "100.00"},
                                {IDC_OFFPOINTS, "100"},
                                {IDC_MILCOST, "20 GoldCoins"}}},
                    TypingCase{"EveryTroopOnAThousandAcres",
                               {{IDC_LAND, "1,000"},
                                {IDC_ELITES, "500"},
                                {IDC_DEFENSIVE, "3,000"},
                                {IDC_OFFENSIVE, "2,000"},
                                {IDC_SOLDIERS, "1,000"}},
                               {{IDC_DEFPOINTS, "12,000"},
                                {IDC_DEFACRE, "12.00"},
                                {IDC_OFFPOINTS, "9,500"},
                                {IDC_MILCOST, "1,300 GoldCoins"},
                                {IDC_NWACRE, "0.00"}}},
                    TypingCase{"ThievesOnSmallLandCountFiveHundredAcres",
                               {{IDC_THIEVES, "600"}, {IDC_LAND, "300"}},
                               {{IDC_THIEFACRE, "1.20"}, {IDC_NWACRE, "0.00"}}},
                    TypingCase{"EmptyLand", {{IDC_NETWORTH, "5000"}, {IDC_LAND, ""}}, {{IDC_NWACRE, "0.00"}}},
                    TypingCase{"NetworthAndWizards",
                               {{IDC_LAND, "120"}, {IDC_NETWORTH, "1200"}, {IDC_WIZARDS, "9"}},
                               {{IDC_NWACRE, "10.00"}, {IDC_WIZACRE, "0.07"}}},
                    TypingCase{"FieldsWithoutStatistics",
                               {{IDC_BOATS, "99"}, {IDC_MONEY, "5"}, {IDC_PROVINCE, "Elsewhere"}},
                               {}}),
    [](const testing::TestParamInfo<TypingCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(FormatterDialog, ChoosingARaceWithTheMouseAndTheKeyboard) {
  RunFormatterDialog([](QWidget& dialog) {
    // Ten elites and no other troops make the points below ten times the value of one unit: 20 and
    // 70 for Orc are 2 in defence and 7 in offence, and 40 for Human is 4 in defence.
    Retype(ControlOf<QLineEdit>(dialog, IDC_ELITES), "10");
    QComboBox& race = ControlOf<QComboBox>(dialog, IDC_RACE);
    Click(race);
    auto* list = qobject_cast<QListView*>(race.view());
    // A failed ASSERT leaves the lambda, not the whole test, which is enough here as nothing
    // follows the dialog run.
    ASSERT_TRUE(WaitFor([list] { return list->isVisible(); }));
    // The list ignores a release that comes as fast as the end of the click that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The click goes to the viewport because visualRect gives its rectangle in the viewport's
    // coordinates, not in those of the list's frame.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(6, 0)).center());
    // The race is read after the list has closed, when the choice has been taken over.
    ASSERT_TRUE(WaitFor([list] { return !list->isVisible(); }));
    EXPECT_EQ(TextOf(dialog, IDC_RACE), "Orc");
    EXPECT_EQ(TextOf(dialog, IDC_CHECK_OFFENSIVE), "Warriors :");
    EXPECT_EQ(TextOf(dialog, IDC_CHECK_DEFENSIVE), "Hammerthrowers :");
    EXPECT_EQ(TextOf(dialog, IDC_CHECK_ELITES), "Ogres :");
    EXPECT_EQ(TextOf(dialog, IDC_DEFPOINTS), "20");
    EXPECT_EQ(TextOf(dialog, IDC_OFFPOINTS), "70");
    // The longest caption takes the room up to its field.
    QCheckBox& defensive = ControlOf<QCheckBox>(dialog, IDC_CHECK_DEFENSIVE);
    // Both x positions are relative to the parent, so the difference is the width from the check
    // box's left edge to that of its field.
    const int room = ControlOf<QLineEdit>(dialog, IDC_DEFENSIVE).x() - defensive.x();
    // A caption that fits gets the width it asks for; a longer one stops at the field instead of
    // running under it.
    EXPECT_EQ(defensive.width(), std::min(defensive.sizeHint().width(), room));

    // The keyboard: Up from Orc is Human again, and a letter picks the race it begins with.
    QTest::keyClick(&race, Qt::Key_Up);
    EXPECT_EQ(TextOf(dialog, IDC_RACE), "Human");
    EXPECT_EQ(TextOf(dialog, IDC_DEFPOINTS), "40");
    QTest::keyClick(&race, Qt::Key_E);
    EXPECT_EQ(TextOf(dialog, IDC_RACE), "Elf");
    EXPECT_EQ(TextOf(dialog, IDC_CHECK_OFFENSIVE), "Heros :");
    EXPECT_EQ(TextOf(dialog, IDC_CHECK_ELITES), "Elf Lords :");
    EXPECT_EQ(TextOf(dialog, IDC_OFFPOINTS), "30");
  });
}

// The clipboard is set by a function and not given as a value, because the table is built before
// the tests run; content put there at that point would be overwritten by the next row.
struct ErrorCase {
  const char* name;
  int command;  // Paste or Quick
  std::function<void()> clipboard;
  const char* text;
  const char* caption;
};

void PrintTo(const ErrorCase& value, std::ostream* out) {
  *out << value.name;
}

class FormatterErrors : public testing::TestWithParam<ErrorCase> {};

// Each failure has to leave two things alone: the text on the clipboard and what the user had
// typed.
TEST_P(FormatterErrors, ShowTheirBoxAndLeaveClipboardAndDialogAsTheyWere) {
  const ErrorCase& error = GetParam();
  error.clipboard();
  // Read back instead of taken from the case, so the same comparison serves for text, an empty
  // clipboard and a picture. Two optionals without a value compare equal.
  const std::optional<QByteArray> before = ClipboardText();
  SeenBox seen;
  std::optional<QByteArray> after;
  RunFormatterDialog([&](QWidget& dialog) {
    // A value that differs from the default land of 1, so that both a reset and a partly applied
    // paste would show.
    Retype(ControlOf<QLineEdit>(dialog, IDC_LAND), "777");
    AnswerNextMessageBox(seen, [](qt::MessageBoxWindow& box) { PressKey(box, Qt::Key_Escape); });
    Click(ControlOf<QPushButton>(dialog, error.command));
    // Allows for a box that appears after the click has returned; the checks that follow need the
    // error to have been handled.
    EXPECT_TRUE(WaitFor([&seen] { return seen.shown; }));
    EXPECT_EQ(TextOf(dialog, IDC_LAND), "777");
    EXPECT_EQ(TextOf(dialog, IDC_PROVINCE), "Unknown");
    after = ClipboardText();
  });
  EXPECT_EQ(seen.text, error.text);
  EXPECT_EQ(seen.caption, error.caption);
  EXPECT_TRUE(seen.errorIcon);
  EXPECT_EQ(seen.buttons, QStringList{"OK"});
  EXPECT_EQ(after, before);
}

// Text that is no report and a clipboard without text are told apart by message and caption. A
// picture counts as no text, so it gets the same box as an empty clipboard.
INSTANTIATE_TEST_SUITE_P(
    Clipboards, FormatterErrors,
    testing::Values(ErrorCase{"PasteOfNoReport", IDC_PASTE,
                              [] { PutClipboardText("the province of Ashenvale"); },
                              "ERROR : Not a valid string!", "Veloria Util Error"},
                    ErrorCase{"QuickOfNoReport", IDC_QUICK, [] { PutClipboardText("Hello"); },
                              "ERROR : Not a valid string!", "Veloria Util Error"},
                    ErrorCase{"PasteOfAnEmptyClipboard", IDC_PASTE, [] { EmptyClipboard(); },
                              "No string found in clipboard", "ClipBoard Error"},
                    ErrorCase{"QuickOfAnEmptyClipboard", IDC_QUICK, [] { EmptyClipboard(); },
                              "No string found in clipboard", "ClipBoard Error"},
                    ErrorCase{"QuickOfAPicture", IDC_QUICK, [] { PutClipboardPicture(); },
                              "No string found in clipboard", "ClipBoard Error"}),
    [](const testing::TestParamInfo<ErrorCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(FormatterDialog, CopyWithNoBoxTickedAlertsAndWritesNothing) {
  PutClipboardText("kept");
  SeenBox alert;
  std::optional<QByteArray> after;
  RunFormatterDialog([&](QWidget& dialog) {
    // A click toggles, so this relies on the boxes all starting ticked; the next loop confirms the
    // result before the copy is tried.
    for (int id : kCheckBoxes) Click(ControlOf<QCheckBox>(dialog, id));
    for (int id : kCheckBoxes) EXPECT_FALSE(ControlOf<QCheckBox>(dialog, id).isChecked()) << id;
    AnswerNextMessageBox(alert, [](qt::MessageBoxWindow& box) { PressKey(box, Qt::Key_Return); });
    // Starts the copy from the keyboard, by Alt+C, where the other tests click the button.
    QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(WaitFor([&alert] { return alert.shown; }));
    after = ClipboardText();
  });
  EXPECT_EQ(alert.text, "ALERT : Atleast one box should be checked!");
  // This alert carries the program's file name without its suffix, unlike the preview, whose
  // caption is a fixed text.
  EXPECT_EQ(alert.caption, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
  EXPECT_FALSE(alert.errorIcon);
  EXPECT_EQ(alert.buttons, QStringList{"OK"});
  EXPECT_EQ(after, QByteArray("kept"));
}

TEST(FormatterDialog, CutPutsTheTicksOnTheClipboardAndClears) {
  PutClipboardText(ExampleReport());
  std::optional<QByteArray> copied;
  SeenBox preview;
  RunFormatterDialog([&](QWidget& dialog) {
    Click(ControlOf<QPushButton>(dialog, IDC_PASTE));
    // Leaves Province and Land ticked, so a summary of exactly two lines shows that the ticks
    // decide what is cut.
    for (int id : kCheckBoxes) {
      if (id != IDC_CHECK_PROVINCE && id != IDC_CHECK_LAND) Click(ControlOf<QCheckBox>(dialog, id));
    }
    AnswerNextMessageBox(preview, [](qt::MessageBoxWindow& box) { PressKey(box, Qt::Key_Return); });
    Click(ControlOf<QPushButton>(dialog, IDC_CUT));
    EXPECT_TRUE(WaitFor([&preview] { return preview.shown; }));
    copied = ClipboardText();
    EXPECT_EQ(TextOf(dialog, IDC_PROVINCE), "Unknown");
    // Land goes back to 1, not to 0 or to an empty field.
    EXPECT_EQ(TextOf(dialog, IDC_LAND), "1");
    EXPECT_EQ(TextOf(dialog, IDC_LEADER), "Unknown");
    EXPECT_EQ(Labels(dialog), kDefaultLabels);
    // Clearing resets the fields but not the ticks: Land stays ticked and Leader stays unticked,
    // as the clicks above left them.
    EXPECT_TRUE(ControlOf<QCheckBox>(dialog, IDC_CHECK_LAND).isChecked());
    EXPECT_FALSE(ControlOf<QCheckBox>(dialog, IDC_CHECK_LEADER).isChecked());
  });
  EXPECT_EQ(preview.text, "Province : Ashenvale (4:12)\nLand : 1,000 Acres\n");
  EXPECT_EQ(copied, QByteArray("Province : Ashenvale (4:12)\nLand : 1,000 Acres\n"));
}

// The texts of the dialog's labels and check boxes that the room given them cuts, as "id: text".
QStringList CutTexts(QWidget& dialog) {
  // Gathers the offending texts instead of a count, so a failed comparison with an empty list
  // names the controls to widen.
  QStringList cut;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    // A text exactly as wide as its label still fits, hence the strict comparison.
    if (label->fontMetrics().horizontalAdvance(label->text()) > label->width()) {
      cut << label->objectName() + ": " + label->text();
    }
  }
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
    QStyleOptionButton option;
    // The style needs the widget's rectangle, state and font to work out the contents area, which
    // is the box's width less the indicator and its gap. Measuring against the full width would
    // miss texts that are cut.
    option.initFrom(box);
    option.text = box->text();
    const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    // The ampersand marks the shortcut letter and is not drawn, so it must not count towards the
    // width. The copy is needed because remove() changes the string it is called on.
    if (box->fontMetrics().horizontalAdvance(QString(box->text()).remove('&')) > room.width()) {
      cut << box->objectName() + ": " + box->text();
    }
  }
  return cut;
}

// The UI font is wider than the templates' one; no text of either dialog is cut for it.
TEST(FormatterDialog, NoLabelOrCheckBoxCutsItsText) {
  PutClipboardText(ExampleReport());
  QStringList mainCut, aboutCut;
  int labels = 0;
  RunFormatterDialog([&](QWidget& dialog) {
    mainCut << CutTexts(dialog);
    Click(ControlOf<QPushButton>(dialog, IDC_PASTE));
    mainCut << CutTexts(dialog);
    // Long figures in the statistics (a ratio of a billion per acre would be cut at the next control).
    Retype(ControlOf<QLineEdit>(dialog, IDC_SOLDIERS), "999999999");
    // Makes sure the long figure is really shown. The other troops of the report give 12,000 -
    // 1,000 = 11,000 points, and 999,999,999 soldiers at one point each bring that to
    // 1,000,010,999, which is 13 characters with its commas.
    EXPECT_EQ(TextOf(dialog, IDC_DEFPOINTS).size(), 13);
    mainCut << CutTexts(dialog);
    // Every race's unit names in the check boxes.
    QComboBox& race = ControlOf<QComboBox>(dialog, IDC_RACE);
    race.setFocus();
    QTest::keyClick(&race, Qt::Key_Home);
    for (int index = 0; index < race.count(); ++index) {
      if (index > 0) QTest::keyClick(&race, Qt::Key_Down);
      // Confirms that the key moved the selection; otherwise the loop could measure the same race
      // again and again and still pass.
      EXPECT_EQ(race.currentIndex(), index);
      mainCut << CutTexts(dialog);
    }
    QStringList items;
    ChooseFromNextMenu(items, "&About Quillmark...");
    AnswerNextModal("dialog100", [&](QWidget& about) {
      // The count is checked below, as an About box in which no labels were found would have no
      // cut texts either.
      labels = static_cast<int>(about.findChildren<QLabel*>().size());
      aboutCut = CutTexts(about);
      PressKey(about, Qt::Key_Return);
    });
    // Opens the context menu from the keyboard; the menu choice and the About answer are both
    // registered by now, since they are needed while this call is still running.
    QTest::keyClick(&dialog, Qt::Key_Menu);
  });
  EXPECT_EQ(mainCut, QStringList());
  EXPECT_EQ(labels, 4);
  EXPECT_EQ(aboutCut, QStringList());
}

// A leader's name of megabytes: the preview shows at once with the name cut, and OK copies it whole.
TEST(FormatterDialog, QuickOfAHugeReportShowsItShortenedAndCopiesItWhole) {
  // 4 << 20 is 4,194,304 bytes, all of them ASCII, so bytes and characters count the same in the
  // size check below.
  const QByteArray name(4 << 20, 'N');
  PutClipboardText(ExampleReport().replace("Lord Aldric the Bold", name));
  SeenBox preview;
  std::optional<QByteArray> copied;
  RunFormatterDialog([&](QWidget& dialog) {
    AnswerNextMessageBox(preview, [](qt::MessageBoxWindow& box) { PressKey(box, Qt::Key_Return); });
    Click(ControlOf<QPushButton>(dialog, IDC_QUICK));
    // A generous wait, as the clipboard's megabytes come in through xclip.
    ASSERT_TRUE(WaitFor([&preview] { return preview.shown; }, 60000));
    copied = ClipboardText();
  });
  // "Leader : " is 9 characters, and 9 + 991 makes 1,000: the line is cut at that length and the
  // ellipsis is added after it.
  const QString leaderLine = "Leader : " + QString(991, 'N') + QChar(0x2026) + "\n";
  // The neighbouring lines in the pattern show that the long name is shortened within its own line
  // and the rest of the summary stays in place.
  EXPECT_TRUE(preview.text.contains("Province : Ashenvale (4:12)\n" + leaderLine + "Race : Human\n"));
  EXPECT_TRUE(preview.text.endsWith("Military Cost : 1,300 Gold Coins\n"));
  // The lines below dereference the optional, so the test has to stop here if it has no value.
  ASSERT_TRUE(copied.has_value());
  EXPECT_TRUE(copied->contains("\nLeader : " + name + "\nRace : Human\n"));
  EXPECT_TRUE(copied->endsWith("Military Cost : 1,300 Gold Coins\n"));
  // Swaps the shortened line for the full one: take away its 9 + 991 + 1 + 1 = 1,002 characters,
  // then add 10 for "Leader : " and the line break, and the whole name.
  EXPECT_EQ(copied->size(), preview.text.size() - leaderLine.size() + 10 + name.size());
}

TEST(FormatterDialog, AboutBoxFromTheContextMenuIsModal) {
  QStringList items;
  bool aboutUp = false, mainBlocked = false;
  QString caption, version;
  RunFormatterDialog([&](QWidget& dialog) {
    ChooseFromNextMenu(items, "&About Quillmark...");
    AnswerNextModal("dialog100", [&](QWidget& about) {
      aboutUp = true;
      caption = about.windowTitle();
      const QList<QLabel*> labels = about.findChildren<QLabel*>();
      // With no label found the version stays empty and the comparison below fails, instead of
      // front() being called on an empty list.
      if (!labels.isEmpty()) version = labels.front()->text();
      // Sampled while the About box is open: if the main dialog were still the active modal
      // widget, it would go on taking input.
      mainBlocked = QApplication::activeModalWidget() != &dialog;
      PressKey(about, Qt::Key_Return);
    });
    // The event can live on the stack because sendEvent delivers it before returning and does not
    // take ownership, as postEvent would.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), dialog.mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(&dialog, &event);
    EXPECT_TRUE(aboutUp) << "the About box ran modally inside the menu command";
    // The main dialog is itself modal, so it must be the active one again after the About box has
    // closed.
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    EXPECT_TRUE(dialog.isVisible());
  });
  // The empty strings stand for the separators, so the grouping of the menu is checked along with
  // its order.
  EXPECT_EQ(items, QStringList({"&Restore", "&Move", "Mi&nimize", "", "&Close", "", "&About Quillmark..."}));
  EXPECT_EQ(caption, "About Quillmark");
  EXPECT_EQ(version, "Quillmark Version " QM_VERSION);
  EXPECT_TRUE(mainBlocked);
}

// The window manager places the main dialog; the About box, owned by it, opens centred on it wherever the
// user moved it.
TEST(FormatterDialog, AboutBoxOpensCentredOnTheMainDialog) {
  QRect main, about;
  RunFormatterDialog([&](QWidget& dialog) {
    dialog.move(40, 30);
    // A window manager carries out a move in its own time. Without the wait, the rectangle saved
    // next could be the old one and the centres would be compared with the wrong place.
    EXPECT_TRUE(WaitFor([&dialog] { return dialog.frameGeometry().topLeft() == QPoint(40, 30); }));
    main = dialog.frameGeometry();
    QStringList items;
    ChooseFromNextMenu(items, "&About Quillmark...");
    AnswerNextModal("dialog100", [&](QWidget& box) {
      about = box.frameGeometry();
      PressKey(box, Qt::Key_Return);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), dialog.mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(&dialog, &event);
  });
  // An empty rectangle means the About box was never answered, and comparing centres would then
  // say nothing.
  ASSERT_FALSE(about.isEmpty());
  EXPECT_LT(about.width(), main.width());
  // Twice the centres, exact for odd sizes too: less than a pixel apart.
  EXPECT_LE(std::abs((2 * about.x() + about.width()) - (2 * main.x() + main.width())), 1) << about.x();
  // With the main dialog at y 30 and 301 high the doubled centre is 361. A box 200 high at y 80
  // gives 360 and passes; at y 82 it gives 364 and fails.
  EXPECT_LE(std::abs((2 * about.y() + about.height()) - (2 * main.y() + main.height())), 1) << about.y();
}

}  // namespace
}  // namespace qm::test
