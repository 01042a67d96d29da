// The Qt platform under a real X server, driven through a recording sink over the main dialog's
// template: building, notifications, keyboard, message boxes, clipboard, system menu and icon.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "framework/platform.h"
#include "framework/win_constants.h"
#include "platform/qt/ansi_text.h"
#include "platform/qt/native_window.h"
#include "res/resource.h"
#include "res/templates.h"
#include "res/version.h"
#include "res/window_styles.h"
#include "tests/qt/focus_mark.h"
#include "tests/qt/gui_script.h"
#include "tests/qt/x_clipboard.h"

namespace qm::test {
namespace {

using Command = ScriptedSink::Command;

const res::DialogTemplate& MainTemplate() {
  return res::FindDialogTemplate(IDD_FORMATTER_DIALOG);
}

// Blocks until the dialog has ended: the sink's script runs inside this call, so whatever a script
// captured by reference is ready to check once it returns. There is no owner window, and the
// result is the value the dialog ended with.
int RunMain(ScriptedSink& sink) {
  return platform::RunModalDialog(MainTemplate(), nullptr, sink);
}

// Gives null when the control is of another widget class than the one asked for, because
// qobject_cast checks the type. A test that compares the result with null therefore checks what
// kind of widget the platform built, and the other callers rely on that kind being right.
template <typename Widget>
Widget* Item(HWND dialog, int id) {
  return qobject_cast<Widget*>(WidgetOf(platform::GetDlgItem(dialog, id)));
}

// Compares id and notification together, so an EN_CHANGE of one edit is not mistaken for that of
// another, nor for a different notification of the same control.
int Count(const ScriptedSink& sink, Command command) {
  return static_cast<int>(std::count(sink.commands.begin(), sink.commands.end(), command));
}

TEST(QtDialog, BuildsTheTemplateInDialogUnitsOfTheUiFont) {
  ScriptedSink sink([](HWND dialog) {
    QWidget* window = WidgetOf(dialog);
    const QFontMetrics metrics(window->font());
    // The average advance of the 52 letters, rounded to the nearest pixel by adding half of 52
    // first: an alphabet 390 pixels wide gives (390 + 26) / 52 = 8, where plain division would
    // give 7. The expected sizes below depend on this rounding.
    const int baseX =
        (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") + 26) / 52;
    const int baseY = metrics.height();
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height. Half the divisor is added to round to nearest: with a base width of 7, the
    // dialog's 349 units become (2443 + 2) / 4 = 611 pixels, not 610.
    auto px = [](int du, int base, int divisor) { return (du * base + divisor / 2) / divisor; };

    EXPECT_EQ(window->windowTitle(), "Veloria Util - v " QM_VERSION);
    EXPECT_EQ(window->size(), QSize(px(349, baseX, 4), px(237, baseY, 8)));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, which fits the
    // missing maximise button checked next.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);

    auto* quick = Item<QPushButton>(dialog, IDC_QUICK);
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->geometry(),
              QRect(px(284, baseX, 4), px(218, baseY, 8), px(34, baseX, 4), px(12, baseY, 8)));
    EXPECT_EQ(quick->text(), "&Quick");

    for (const res::ControlTemplate& control : MainTemplate().controls) {
      QWidget* widget = WidgetOf(platform::GetDlgItem(dialog, control.id));
      // IDC_STATIC is by convention shared by labels that no code addresses, so looking it up
      // cannot tell one of them from another. Such controls are left out before the widget is
      // checked for null.
      if (control.id == IDC_STATIC) continue;
      ASSERT_NE(widget, nullptr) << control.id;
      EXPECT_EQ(platform::GetDlgCtrlID(platform::GetDlgItem(dialog, control.id)), control.id);
      SCOPED_TRACE(control.id);
      switch (control.windowClass) {
        case res::ControlClass::Edit:
          // The clipboard edit is a working buffer for copy and paste, not something the user
          // sees. It must exist and answer messages, yet stay hidden and refuse the focus, or Tab
          // could stop on an invisible control.
          if (control.id == IDC_CLIPBOARD) {
            EXPECT_FALSE(widget->isVisible());
            EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
          } else {
            ASSERT_NE(qobject_cast<QLineEdit*>(widget), nullptr);
            EXPECT_TRUE(widget->isVisible());
            // Compared with a fresh QLineEdit rather than a number: the platform must leave Qt's
            // own length limit alone, and set no validator that would turn away text.
            EXPECT_EQ(qobject_cast<QLineEdit*>(widget)->maxLength(), QLineEdit().maxLength());
            EXPECT_EQ(qobject_cast<QLineEdit*>(widget)->validator(), nullptr);
          }
          break;
        case res::ControlClass::ComboBox: {
          auto* combo = qobject_cast<QComboBox*>(widget);
          ASSERT_NE(combo, nullptr);
          EXPECT_FALSE(combo->isEditable());
          QStringList items;
          for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
          EXPECT_EQ(items, QStringList({"Avian", "Dwarf", "Elf", "Faery", "Halfling", "Human", "Orc"}));
          break;
        }
        case res::ControlClass::Button:
          // The kind of a button is a number held in the masked bits, not a flag of its own, so
          // the whole field has to be compared. Testing for a shared bit would confuse one kind of
          // button with another.
          if ((control.style & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
            EXPECT_NE(qobject_cast<QCheckBox*>(widget), nullptr);
          } else {
            auto* button = qobject_cast<QPushButton*>(widget);
            ASSERT_NE(button, nullptr);
            // In a QDialog, a default or auto-default button is pressed by Enter even while an
            // edit has the focus. Here Enter in an edit has to arrive as IDOK, which the Enter
            // test below checks, so both properties must be off.
            EXPECT_FALSE(button->isDefault());
            EXPECT_FALSE(button->autoDefault());
          }
          break;
        case res::ControlClass::Static:
          EXPECT_NE(qobject_cast<QLabel*>(widget), nullptr);
          break;
      }
    }
  });
  RunMain(sink);
}

TEST(QtDialog, StartsOnTheFirstTabStopAndTabsInTemplateOrder) {
  std::vector<int> visited;
  ScriptedSink sink([&visited](HWND dialog) {
    QWidget* window = WidgetOf(dialog);
    // Records one lap of the Tab key. The loop leaves as soon as the focus is back on Quick,
    // before Quick is recorded a second time; sixty steps is just a bound, so that a Tab chain
    // that never returns there still ends the test.
    for (int step = 0; step < 60; ++step) {
      QWidget* focus = QApplication::focusWidget();
      if (focus == nullptr) break;
      // Widgets are named "control" followed by their id, and the prefix is seven characters long:
      // "control1001" gives 1001.
      visited.push_back(focus->objectName().mid(7).toInt());
      QTest::keyClick(focus, Qt::Key_Tab);
      if (step > 0 && QApplication::focusWidget() == WidgetOf(platform::GetDlgItem(dialog, IDC_QUICK))) break;
    }
    EXPECT_EQ(QApplication::activeWindow(), window);
  });
  RunMain(sink);
  std::vector<int> expected;
  for (const res::ControlTemplate& control : MainTemplate().controls) {
    // The hidden clipboard edit falls out here because it is not visible. Since the visited list
    // must start with Quick and equal this one, Quick also has to be the first visible tab stop in
    // the template.
    if ((control.style & WS_TABSTOP) && (control.style & WS_VISIBLE)) expected.push_back(control.id);
  }
  ASSERT_FALSE(visited.empty());
  EXPECT_EQ(visited.front(), IDC_QUICK);
  EXPECT_EQ(visited, expected);
}

// --- The rules of framework/platform.h, under the names the headless and Win32 suites use ---

TEST(QtWindowRules, SetWindowTextNotifiesAnEditInsideTheCall) {
  // The script needs the sink that is still being constructed with it, so it reaches the sink
  // through this pointer. It is set after construction and before RunMain; the script first runs
  // inside RunMain and so never sees it null.
  ScriptedSink* self = nullptr;
  ScriptedSink sink([&self](HWND dialog) {
    const Command landChange{IDC_LAND, EN_CHANGE};
    HWND land = platform::GetDlgItem(dialog, IDC_LAND);
    platform::SetWindowText(land, "12");
    EXPECT_EQ(Count(*self, landChange), 1) << "delivered inside SetWindowText";
    platform::SetWindowText(land, "12");
    EXPECT_EQ(Count(*self, landChange), 2) << "also when the text stays the same";
    // The multi-line edit notifies as well: only real Win32 makes the exception.
    platform::SetWindowText(platform::GetDlgItem(dialog, IDC_CLIPBOARD), "line\r\n");
    EXPECT_EQ(Count(*self, Command{IDC_CLIPBOARD, EN_CHANGE}), 1);

    // From here to the comparison below nothing may notify: a label's text, a button's and a check
    // box's caption, and a tick set by code. Counting all commands, not those of one control,
    // catches a stray notification from any of them.
    const std::size_t before = self->commands.size();
    platform::SetWindowText(platform::GetDlgItem(dialog, IDC_DEFPOINTS), "1,000");
    platform::SetWindowText(platform::GetDlgItem(dialog, IDC_PASTE), "&Paste");
    platform::SetWindowText(platform::GetDlgItem(dialog, IDC_CHECK_OFFENSIVE), "Warriors :");
    platform::SendMessage(platform::GetDlgItem(dialog, IDC_CHECK_LAND), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(self->commands.size(), before);
    EXPECT_EQ(platform::GetWindowText(platform::GetDlgItem(dialog, IDC_DEFPOINTS)), "1,000");
    EXPECT_EQ(Item<QCheckBox>(dialog, IDC_CHECK_OFFENSIVE)->text(), "Warriors :");
    EXPECT_EQ(platform::SendMessage(platform::GetDlgItem(dialog, IDC_CHECK_LAND), BM_GETCHECK, 0, 0), 1);

    // Windows-1252 text in, the same text out; the widget shows it decoded.
    platform::SetWindowText(platform::GetDlgItem(dialog, IDC_PROVINCE), "Zo\xEB's \x80");
    // Latin-1 and Windows-1252 agree on 0xEB, but 0x80 is the euro sign in Windows-1252 alone. The
    // second character is thus the one that shows which decoding was used.
    EXPECT_EQ(Item<QLineEdit>(dialog, IDC_PROVINCE)->text(), QString::fromUtf8("Zoë's €"));
    EXPECT_EQ(platform::GetWindowText(platform::GetDlgItem(dialog, IDC_PROVINCE)), "Zo\xEB's \x80");
  });
  self = &sink;
  RunMain(sink);
}

TEST(QtWindowRules, EveryUserEditNotifies) {
  ScriptedSink* self = nullptr;
  ScriptedSink sink([&self](HWND dialog) {
    QLineEdit* edit = Item<QLineEdit>(dialog, IDC_LAND);
    edit->setFocus();
    // Puts the caret at the end without selecting anything, so that the typed digits are appended
    // and do not replace a selection. The edit starts empty: "3", "34" and then "3" again after
    // the backspace make three changes.
    edit->end(false);
    QTest::keyClicks(edit, "34");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(Count(*self, Command{IDC_LAND, EN_CHANGE}), 3) << "one per keystroke of the user";
    EXPECT_EQ(platform::GetWindowText(platform::GetDlgItem(dialog, IDC_LAND)), "3");
  });
  self = &sink;
  RunMain(sink);
}

TEST(QtWindowRules, ListSelectionFromCodeIsSilentAndTheUsersChoiceNotifies) {
  ScriptedSink* self = nullptr;
  ScriptedSink sink([&self](HWND dialog) {
    const Command selChange{IDC_RACE, CBN_SELCHANGE};
    HWND race = platform::GetDlgItem(dialog, IDC_RACE);
    QComboBox* combo = Item<QComboBox>(dialog, IDC_RACE);
    // Positions count from 0 in the order of the template's items, so 5 is Human and the Down key
    // then moves to 6, Orc. The return value is the new position, and a selection made by code
    // sends no CBN_SELCHANGE.
    EXPECT_EQ(platform::SendMessage(race, CB_SETCURSEL, 5, 0), 5);
    EXPECT_EQ(platform::SendMessage(race, CB_GETCURSEL, 0, 0), 5);
    EXPECT_EQ(Count(*self, selChange), 0);

    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);  // the keyboard's choice
    EXPECT_EQ(Count(*self, selChange), 1);
    EXPECT_EQ(platform::SendMessage(race, CB_GETCURSEL, 0, 0), 6);
    EXPECT_EQ(platform::GetWindowText(race), "Orc");

    // The mouse's choice of the item already selected notifies as well.
    combo->showPopup();
    QListView* list = qobject_cast<QListView*>(combo->view());
    ASSERT_TRUE(WaitFor([list] { return list->isVisible(); }));
    // visualRect gives viewport coordinates, so the click below has to go to the view's viewport
    // and not to the view itself. The row must be visible first, hence the wait for the popup.
    const QRect orc = list->visualRect(list->model()->index(6, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, orc.center());
    EXPECT_TRUE(WaitFor([self, selChange] { return Count(*self, selChange) == 2; }));
    EXPECT_EQ(platform::SendMessage(race, CB_GETCURSEL, 0, 0), 6);

    // As in Win32, a position of -1 clears the selection and returns CB_ERR although it worked.
    // The return value cannot tell success from failure, so the selection is read back, and
    // clearing it must not notify either.
    EXPECT_EQ(platform::SendMessage(race, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
    EXPECT_EQ(platform::SendMessage(race, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(Count(*self, selChange), 2);
  });
  self = &sink;
  RunMain(sink);
}

TEST(QtWindowRules, ClicksNotifyAndAutoCheckBoxesToggle) {
  ScriptedSink* self = nullptr;
  ScriptedSink sink([&self](HWND dialog) {
    QTest::mouseClick(Item<QPushButton>(dialog, IDC_PASTE), Qt::LeftButton);
    QCheckBox* land = Item<QCheckBox>(dialog, IDC_CHECK_LAND);
    const bool ticked = land->isChecked();
    // Clicks four pixels from the left edge, on the box itself. A check box reacts to its box and
    // its text but not to the empty space after them, so the middle of a wide one could miss.
    QTest::mouseClick(land, Qt::LeftButton, {}, QPoint(4, land->height() / 2));
    EXPECT_NE(land->isChecked(), ticked);
    // Compares the complete list, so a second notification for the same click or one from another
    // control fails the test as well as a missing one.
    EXPECT_EQ(self->commands, (std::vector<Command>{{IDC_PASTE, BN_CLICKED}, {IDC_CHECK_LAND, BN_CLICKED}}));
  });
  self = &sink;
  RunMain(sink);
}

struct KeyCase {
  const char* name;
  int focus;  // control that has the focus
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  Command expected;
  int result;  // the dialog's end, or -2 when it stays open
};

// Presses the key in the main dialog and checks the first command it sent and how the dialog ended.
void PressKeyInTheMainDialog(const KeyCase& key) {
  SCOPED_TRACE(key.name);
  ScriptedSink sink([&key](HWND dialog) {
    QWidget* focus = WidgetOf(platform::GetDlgItem(dialog, key.focus));
    focus->setFocus();
    QTest::keyClick(focus, key.key, key.modifiers);
  });
  const int result = RunMain(sink);
  // Stops here when nothing was sent, because front() on an empty vector is undefined. Commands
  // after the first are not compared; the dialog's result shows what became of them.
  ASSERT_FALSE(sink.commands.empty());
  EXPECT_EQ(sink.commands.front(), key.expected);
  EXPECT_EQ(result, key.result);
}

TEST(QtWindowRules, EnterClicksTheFocusedPushButtonAndIsOkElsewhere) {
  // The sink ends the dialog on IDOK and IDCANCEL alone, so a button click leaves it open while
  // Enter elsewhere ends it. The keypad's Enter is a different key in Qt, Key_Enter with the
  // keypad modifier, and needs its own case.
  const KeyCase cases[] = {
      {"on Quick", IDC_QUICK, Qt::Key_Return, {}, {IDC_QUICK, BN_CLICKED}, -2},
      {"on Copy, keypad", IDC_COPY, Qt::Key_Enter, Qt::KeypadModifier, {IDC_COPY, BN_CLICKED}, -2},
      {"in an edit", IDC_LAND, Qt::Key_Return, {}, {IDOK, BN_CLICKED}, IDOK},
      {"on a check box", IDC_CHECK_LAND, Qt::Key_Return, {}, {IDOK, BN_CLICKED}, IDOK},
      {"in the race list", IDC_RACE, Qt::Key_Return, {}, {IDOK, BN_CLICKED}, IDOK},
  };
  for (const KeyCase& key : cases) PressKeyInTheMainDialog(key);
}

TEST(QtWindowRules, EscapeCloseBoxAndSystemMenuCloseCancel) {
  const KeyCase keys[] = {
      {"Escape in an edit", IDC_LAND, Qt::Key_Escape, {}, {IDCANCEL, BN_CLICKED}, IDCANCEL},
      {"Escape on a button", IDC_QUICK, Qt::Key_Escape, {}, {IDCANCEL, BN_CLICKED}, IDCANCEL},
  };
  for (const KeyCase& key : keys) PressKeyInTheMainDialog(key);

  // The close box closes the window; the window manager's close is the same close event.
  ScriptedSink closeBox([](HWND dialog) { WidgetOf(dialog)->close(); });
  EXPECT_EQ(RunMain(closeBox), IDCANCEL);
  EXPECT_EQ(closeBox.commands, (std::vector<Command>{{IDCANCEL, BN_CLICKED}}));

  QStringList items;
  ScriptedSink systemMenu([&items](HWND dialog) {
    // The choice is arranged before the key press, since the menu may run a loop of its own from
    // inside that press. The wait afterwards keeps events flowing until the menu was answered;
    // without it the script could return before that.
    ChooseFromNextMenu(items, "&Close");
    QTest::keyClick(WidgetOf(dialog), Qt::Key_Menu);
    WaitFor([&items] { return !items.isEmpty(); });
  });
  EXPECT_EQ(RunMain(systemMenu), IDCANCEL);
  // The chosen item arrives first as SC_CLOSE. The sink leaves it unhandled, and the platform's
  // default handling turns it into the IDCANCEL command checked next, the same one that Escape and
  // the close box send.
  EXPECT_EQ(systemMenu.sysCommands, std::vector<UINT>{SC_CLOSE});
  EXPECT_EQ(systemMenu.commands, (std::vector<Command>{{IDCANCEL, BN_CLICKED}}));
}

TEST(QtWindowRules, MessageBoxIsModalAndReturnsTheButtonPressed) {
  struct BoxCase {
    const char* name;
    UINT type;
    const char* caption;
    Qt::Key answer;
    bool errorIcon;
    QStringList buttons;
    int result;
  };
  // Escape gives IDCANCEL where there is a Cancel button, but IDOK in a box whose one button is
  // OK. The second error case has no MB_OK, because a type without any button flags must show OK
  // too.
  const BoxCase cases[] = {
      {"preview, Enter", MB_OKCANCEL, "QMK", Qt::Key_Return, false, {"OK", "Cancel"}, IDOK},
      {"preview, Escape", MB_OKCANCEL, "QMK", Qt::Key_Escape, false, {"OK", "Cancel"}, IDCANCEL},
      {"error, Enter", MB_OK | MB_ICONERROR, "Veloria Util Error", Qt::Key_Return, true, {"OK"}, IDOK},
      {"error, Escape", MB_ICONERROR, "ClipBoard Error", Qt::Key_Escape, true, {"OK"}, IDOK},
      {"no caption is the program's name", MB_OK, "", Qt::Key_Return, false, {"OK"}, IDOK},
  };
  for (const BoxCase& box : cases) {
    SCOPED_TRACE(box.name);
    SeenBox seen;
    Qt::WindowModality modality = Qt::NonModal;
    int result = 0;
    ScriptedSink sink([&](HWND dialog) {
      // MessageBox does not return until the box is closed, so its answer has to be arranged
      // first. The values the answer writes are read after RunMain, when both loops have ended.
      AnswerNextMessageBox(seen, [&](qt::MessageBoxWindow& shown) {
        modality = shown.windowModality();
        PressKey(shown, box.answer);
      });
      // The byte 0xE9 checks the decoding of the text. The markup checks that the box shows plain
      // text: "<b>1</b>" must appear with its tags and not as a bold 1.
      result = platform::MessageBox(dialog, "Line one\nCaf\xE9 <b>1</b>", box.caption, box.type);
    });
    RunMain(sink);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(seen.text, QString::fromUtf8("Line one\nCafé <b>1</b>"));
    EXPECT_EQ(seen.caption, *box.caption ? QString(box.caption) : QCoreApplication::applicationName());
    EXPECT_EQ(seen.errorIcon, box.errorIcon);
    EXPECT_EQ(seen.buttons, box.buttons);
    EXPECT_EQ(seen.defaultButton, "OK");
    EXPECT_EQ(result, box.result);
  }
}

// Ctrl+C on a button of the box copies the whole box as a Windows box does; in the text, what is selected.
TEST(QtWindowRules, CtrlCInAMessageBoxCopiesTheBoxOrTheSelection) {
  std::string whole, selected;
  ScriptedSink sink([&](HWND dialog) {
    SeenBox seen;
    AnswerNextMessageBox(seen, [&](qt::MessageBoxWindow& box) {
      // Keys go to the box's own widgets, whether or not the box has the keyboard yet.
      QWidget* ok = box.Buttons().front();
      QTest::keyClick(ok, Qt::Key_C, Qt::ControlModifier);
      // Read while the box is still open, and before the second copy below replaces it on the
      // clipboard.
      whole = ClipboardString();
      QTest::keyClick(ok, Qt::Key_Tab, Qt::ShiftModifier);  // from OK to the text
      QWidget* text = box.focusWidget();
      // Down takes the caret from the first line to the second, and Shift+End then selects to the
      // end of that line. The second copy is therefore "Line two" without a line break, and no
      // longer the whole box.
      QTest::keyClick(text, Qt::Key_Down);
      QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);
      QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
      selected = ClipboardString();
      PressKey(box, Qt::Key_Escape);
    });
    platform::MessageBox(dialog, "Line one\nLine two", "QMK", MB_OKCANCEL);
  });
  RunMain(sink);
  EXPECT_EQ(whole,
            "---------------------------\nQMK\n---------------------------\nLine one\nLine two\n"
            "---------------------------\nOK   Cancel   \n---------------------------\n");
  EXPECT_EQ(selected, "Line two");
}

// A dialog that ends inside its WM_INITDIALOG is never shown, and a box it opens there stands on its own
// (centred on the screen, not on a window nobody sees): how a program runs one command without its dialog.
TEST(QtWindowRules, ADialogThatEndsWhileItInitialisesIsNeverShownAndItsBoxStandsAlone) {
  // Does all its work inside WM_INITDIALOG: the box is shown and answered, then the dialog ends
  // itself, so RunModalDialog returns without ever showing it. Since dialogVisible starts as true,
  // an answer that never ran cannot pass for a hidden dialog.
  struct EndingSink : DialogSink {
    bool OnMessage(HWND dialog, UINT message, WPARAM, LPARAM, LRESULT& result) override {
      if (message != WM_INITDIALOG) return false;
      AnswerNextMessageBox(seen, [this, dialog](qt::MessageBoxWindow& box) {
        boxParent = box.parentWidget();
        dialogVisible = WidgetOf(dialog)->isVisible();
        PressKey(box, Qt::Key_Return);
      });
      answer = platform::MessageBox(dialog, "alone", "QMK", MB_OKCANCEL);
      platform::EndDialog(dialog, IDCANCEL);
      result = 0;
      return true;
    }
    SeenBox seen;
    QWidget* boxParent = nullptr;
    bool dialogVisible = true;
    int answer = 0;
  } sink;
  // Installed on the application, the filter sees the events of all its objects and counts the
  // show events of the main dialog's window, which is named after its template's number. A show
  // that is undone at once still counts, and returning false lets the events go on as usual.
  struct ShowCounter : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && watched->objectName() == "dialog102") ++shows;
      return false;
    }
    int shows = 0;
  } counter;
  qApp->installEventFilter(&counter);
  EXPECT_EQ(platform::RunModalDialog(MainTemplate(), nullptr, sink), IDCANCEL);
  qApp->removeEventFilter(&counter);
  ASSERT_TRUE(sink.seen.shown);
  EXPECT_EQ(sink.answer, IDOK);
  EXPECT_EQ(sink.boxParent, nullptr);
  EXPECT_FALSE(sink.dialogVisible);
  EXPECT_EQ(counter.shows, 0);
}

// A text of megabytes shows at once, shortened; the box answers as any box does.
TEST(QtWindowRules, MessageBoxShowsAnyTextAtOnce) {
  // The first line holds five mebibytes of N, and the whole text has 70 lines, so it exceeds both
  // the limit on a line's length and the limit on the number of lines.
  std::string text = "Leader : " + std::string(5 << 20, 'N') + "\n";
  for (int line = 2; line <= 70; ++line) text += "Line " + std::to_string(line) + "\n";
  // The line is cut after 1000 characters, the 9 of "Leader : " and 991 N, and 0x85, the
  // Windows-1252 ellipsis, marks the cut. It shows as U+2026, which is looked for separately
  // below.
  std::string shown = "Leader : " + std::string(991, 'N') + "\x85\n";
  for (int line = 2; line <= 60; ++line) shown += "Line " + std::to_string(line) + "\n";
  shown += "(10 more lines not shown)";
  SeenBox seen;
  int result = 0;
  ScriptedSink sink([&](HWND dialog) {
    AnswerNextMessageBox(seen, [](qt::MessageBoxWindow& box) { PressKey(box, Qt::Key_Escape); });
    result = platform::MessageBox(dialog, text, "QMK", MB_OKCANCEL);
  });
  RunMain(sink);
  ASSERT_TRUE(seen.shown);
  // Compared inside EXPECT_TRUE, with only the two ends of the text printed, because EXPECT_EQ
  // would write both texts in full into the log, megabytes of them if the shortening failed.
  EXPECT_TRUE(seen.text == qt::FromAnsi(shown))
      << seen.text.left(40).toStdString() << " ... " << seen.text.right(40).toStdString();
  EXPECT_TRUE(seen.text.contains(QChar(0x2026)));
  EXPECT_EQ(result, IDCANCEL);
}

// What a paste into the hidden edit read, after the clipboard was set up by another program.
std::string PasteIntoHiddenEdit(const std::function<void()>& setUpClipboard) {
  // A start value that no case expects, so that a script that never ran is not taken for a paste
  // of nothing, which reads as an empty string.
  std::string read = "untouched";
  ScriptedSink sink([&](HWND dialog) {
    HWND hidden = platform::GetDlgItem(dialog, IDC_CLIPBOARD);
    setUpClipboard();
    // A paste inserts into the text that is there, so the edit is emptied first and what is read
    // back comes from the clipboard alone.
    platform::SetWindowText(hidden, "");
    platform::SendMessage(hidden, WM_PASTE, 0, 0);
    read = platform::GetWindowText(hidden);
  });
  RunMain(sink);
  return read;
}

// Another program's text comes in at the text boundary; a picture, nothing or an empty text insert nothing.
TEST(QtWindowRules, PasteInsertsTheClipboardTextOrNothing) {
  EXPECT_EQ(PasteIntoHiddenEdit([] { PutClipboardText("  The Province of\nZoë\r\nline\n"); }),
            "  The Province of\r\nZo\xEB\r\nline\r\n");
  // The euro sign has a place in Windows-1252 and becomes 0x80. The second character, a Japanese
  // one, has none and becomes a question mark, so a character without a counterpart is replaced
  // and not dropped.
  EXPECT_EQ(PasteIntoHiddenEdit([] { PutClipboardText("\xE2\x82\xAC \xE6\x97\xA5"); }), "\x80 ?");
  // A text saved with a byte-order mark loses it (Qt's own UTF-8 decoding drops it before the boundary
  // would).
  EXPECT_EQ(PasteIntoHiddenEdit([] { PutClipboardText("\xEF\xBB\xBFThe Province of\n"); }),
            "The Province of\r\n");
  EXPECT_EQ(PasteIntoHiddenEdit([] { PutClipboardPicture(); }), "");
  EXPECT_EQ(PasteIntoHiddenEdit([] { EmptyClipboard(); }), "");
  EXPECT_EQ(PasteIntoHiddenEdit([] { PutClipboardText(""); }), "");
}

// The selection goes on the X clipboard, where other programs read it.
TEST(QtWindowRules, CopyPutsTheSelectionOnTheClipboard) {
  std::optional<QByteArray> whole, part, afterEmptySelection;
  ScriptedSink sink([&](HWND dialog) {
    HWND hidden = platform::GetDlgItem(dialog, IDC_CLIPBOARD);
    platform::SetWindowText(hidden, "Caf\xE9 : 1\nNext\n");
    // A start of 0 and an end of -1 select the whole text, as in Win32.
    platform::SendMessage(hidden, EM_SETSEL, 0, static_cast<LPARAM>(-1));
    platform::SendMessage(hidden, WM_COPY, 0, 0);
    whole = ClipboardText();
    // Positions count characters and the end is exclusive: in "Café : 1" the colon is at 5 and the
    // digit at 7, so 5 to 8 is ": 1". Counted in UTF-8 bytes, where é takes two, the same range
    // would give " : " instead.
    platform::SendMessage(hidden, EM_SETSEL, 5, 8);
    platform::SendMessage(hidden, WM_COPY, 0, 0);
    part = ClipboardText();
    // An empty selection copies nothing, and the clipboard keeps what it had.
    platform::SendMessage(hidden, EM_SETSEL, 2, 2);
    platform::SendMessage(hidden, WM_COPY, 0, 0);
    afterEmptySelection = ClipboardText();

    // A read after a write reads the clipboard, not what the write left in the edit.
    PutClipboardText("from elsewhere");
    platform::SetWindowText(hidden, "");
    platform::SendMessage(hidden, WM_PASTE, 0, 0);
    EXPECT_EQ(platform::GetWindowText(hidden), "from elsewhere");
  });
  RunMain(sink);
  EXPECT_EQ(whole, QByteArray("Café : 1\nNext\n"));
  EXPECT_EQ(part, QByteArray(": 1"));
  EXPECT_EQ(afterEmptySelection, QByteArray(": 1"));
}

// A sink whose Paste handler sets an edit's text, logging around it what reaches the dialog.
class NestingSink : public ScriptedSink {
 public:
  using ScriptedSink::ScriptedSink;
  // Logs the two notifications of interest and then passes each message on to the base class, so
  // commands are still recorded and the dialog still ends as with a plain ScriptedSink.
  bool OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    // MAKEWPARAM packs the control's id into the low word and the notification code into the high
    // word, so a single comparison checks both.
    if (message == WM_COMMAND && wParam == MAKEWPARAM(IDC_PASTE, BN_CLICKED)) {
      log.emplace_back("paste");
      platform::SetWindowText(platform::GetDlgItem(window, IDC_LAND), "nested");
      log.emplace_back("paste-end");
    } else if (message == WM_COMMAND && wParam == MAKEWPARAM(IDC_LAND, EN_CHANGE)) {
      log.emplace_back("change");
    }
    return ScriptedSink::OnMessage(window, message, wParam, lParam, result);
  }
  std::vector<std::string> log;
};

TEST(QtWindowRules, NotificationsSentInsideAHandlerRunNestedInIt) {
  NestingSink sink(
      [](HWND dialog) { QTest::mouseClick(Item<QPushButton>(dialog, IDC_PASTE), Qt::LeftButton); });
  RunMain(sink);
  // With a notification that was queued instead of delivered inside SetWindowText, "change" would
  // come after "paste-end". Handlers that set a text can rely on its effects being complete on the
  // next line.
  EXPECT_EQ(sink.log, (std::vector<std::string>{"paste", "change", "paste-end"}));
}

TEST(QtWindowRules, PlainLetterOnAButtonOrCheckBoxIsItsMnemonic) {
  struct LetterCase {
    const char* name;
    int focus;  // 0: as start-up left it, on Quick
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<Command> expected;
    int focusAfter;
  };
  // The plain letter acts as a mnemonic where it cannot be typed, on buttons and check boxes, and
  // the focus moves to the button it clicked. In an edit the same letter is text. A letter that no
  // caption marks sends nothing and leaves the focus where it was.
  const LetterCase cases[] = {
      {"p right after start-up", 0, Qt::Key_P, {}, {{IDC_PASTE, BN_CLICKED}}, IDC_PASTE},
      {"capital U on Copy", IDC_COPY, Qt::Key_U, Qt::ShiftModifier, {{IDC_CUT, BN_CLICKED}}, IDC_CUT},
      {"l on a check box", IDC_CHECK_LAND, Qt::Key_L, {}, {{IDC_CLEAR, BN_CLICKED}}, IDC_CLEAR},
      {"a letter no caption marks", IDC_QUICK, Qt::Key_Z, {}, {}, IDC_QUICK},
      {"p in an edit is typed", IDC_LAND, Qt::Key_P, {}, {{IDC_LAND, EN_CHANGE}}, IDC_LAND},
  };
  for (const LetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* focusAfter = nullptr;
    QWidget* expectedFocus = nullptr;
    std::string land;
    ScriptedSink sink([&](HWND dialog) {
      if (c.focus != 0) WidgetOf(platform::GetDlgItem(dialog, c.focus))->setFocus();
      platform::SetWindowText(platform::GetDlgItem(dialog, IDC_LAND), "");
      // Emptying the edit has just sent an EN_CHANGE, because SetWindowText notifies an edit even
      // when the text stays the same. It is cleared away so that only what the key press sends is
      // compared.
      sink.commands.clear();
      QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
      // Kept as a pointer and compared after the dialog has ended, when the widget may be gone.
      // Comparing the addresses is fine then; the pointers must not be followed.
      focusAfter = QApplication::focusWidget();
      expectedFocus = WidgetOf(platform::GetDlgItem(dialog, c.focusAfter));
      land = platform::GetWindowText(platform::GetDlgItem(dialog, IDC_LAND));
    });
    RunMain(sink);
    EXPECT_EQ(sink.commands, c.expected);
    EXPECT_EQ(focusAfter, expectedFocus);
    EXPECT_EQ(land, c.focus == IDC_LAND ? "p" : "");
  }
}

// The main dialog has a minimise box; the About box has none.
TEST(QtWindowRules, WindowMenuOffersWhatTheStylesAllow) {
  const struct {
    int templateId;
    QStringList offered;
  } cases[] = {
      {IDD_ABOUTBOX, {"&Move", "&Close"}},
      {IDD_FORMATTER_DIALOG, {"&Move", "Mi&nimize", "&Close"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templateId);
    QStringList items, offered;
    SeenMenu seen;
    ScriptedSink sink([&](HWND dialog) {
      // The empty choice closes the menu with Escape, so the test reads the menu without running
      // any of its commands.
      ChooseFromNextMenu(items, "", &offered, &seen);
      QTest::keyClick(WidgetOf(dialog), Qt::Key_Menu);
      WaitFor([&items] { return !items.isEmpty(); });
    });
    platform::RunModalDialog(res::FindDialogTemplate(c.templateId), nullptr, sink);
    // Both dialogs list the same seven items; what their styles rule out is disabled and not
    // removed. Code that removes menu items by position can therefore count on the same positions
    // in each dialog.
    EXPECT_EQ(items, QStringList({"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "", "&Close"}));
    EXPECT_EQ(offered, c.offered);
    // Opened from the keyboard it starts on the first item offered; Close shows its key beside its text.
    EXPECT_EQ(seen.active, "&Move");
    EXPECT_EQ(seen.shortcuts, QStringList({"", "", "", "", "", "", "Alt+F4"}));
  }
}

// --- The rest of the Qt platform ---

// An edit shows a new text from its beginning, as a Windows edit does, not from its end.
TEST(QtDialog, AnEditShowsANewTextFromItsStart) {
  int caret = -1;
  ScriptedSink sink([&](HWND dialog) {
    platform::SetWindowText(platform::GetDlgItem(dialog, IDC_LEADER),
                            "Lord " + std::string(300, 'N') + " the End");
    QLineEdit* leader = Item<QLineEdit>(dialog, IDC_LEADER);
    // The text is far wider than the edit, and a QLineEdit scrolls to keep its caret in view, so a
    // caret at 0 means that the beginning is what shows.
    caret = leader->cursorPosition();
  });
  RunMain(sink);
  EXPECT_EQ(caret, 0);
}

// A window's picture, painted now and on the X server before it is taken: the picture's request follows
// the painting's on the same connection.
QImage Screenshot(QWidget* window) {
  // Pending events go first so that a focus or layout change is settled, then repaint() paints at
  // once instead of queueing. The picture comes from the screen, and both pictures of a pair get
  // the same format so that their pixels can be compared.
  QApplication::processEvents();
  window->repaint();
  return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The control's rectangle in its window's coordinates, however deeply it is nested. These are the
// coordinates of Screenshot's pictures as long as one logical pixel is one device pixel.
QRect PlaceIn(QWidget* window, QWidget* control) {
  return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// The toolkit's default palette, and a dark one as a desktop's dark theme gives the application.
struct PaletteCase {
  const char* name;
  bool dark;
};

// GoogleTest finds this by the argument's type and prints the case's name in a failure, where it
// would otherwise print the bytes of the struct.
void PrintTo(const PaletteCase& value, std::ostream* out) {
  *out << value.name;
}

class QtFocusMarks : public testing::TestWithParam<PaletteCase> {
 protected:
  void SetUp() override {
    QApplication::setCursorFlashTime(0);  // an edit's caret stays as it is between two pictures
    // Saved before the early return for the default palette, because TearDown puts it back in both
    // cases. The palette belongs to the whole application and would otherwise stay dark for the
    // tests that follow.
    saved_ = QApplication::palette();
    if (!GetParam().dark) return;
    // This constructor derives the other colours from the button and window colours. The roles set
    // after it are the ones the test fixes itself: a darker base for edits, light text and a blue
    // highlight.
    QPalette dark(QColor(0x31, 0x36, 0x3b), QColor(0x31, 0x36, 0x3b));
    const QColor light(0xef, 0xf0, 0xf1);
    dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    for (QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::HighlightedText})
      dark.setColor(role, light);
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    QApplication::setPalette(dark);
  }
  void TearDown() override {
    QApplication::setPalette(saved_);
    QApplication::setCursorFlashTime(1000);
  }

 private:
  QPalette saved_;
};

// Each kind of control of the dialog, its focus moved there by the keyboard from Quick.
TEST_P(QtFocusMarks, EachKindOfControlOfTheDialog) {
  ScriptedSink sink([](HWND dialog) {
    QWidget* window = WidgetOf(dialog);
    for (int id : {IDC_CHECK_LAND, IDC_LAND, IDC_RACE, IDC_PASTE}) {
      SCOPED_TRACE(id);
      QWidget* control = WidgetOf(platform::GetDlgItem(dialog, id));
      // The focus goes back to Quick for each control, so the first picture of each pair shows the
      // control without it. Giving Tab as the reason matters because Qt tells keyboard focus from
      // other focus: a QLineEdit, for one, selects its text on Tab.
      WidgetOf(platform::GetDlgItem(dialog, IDC_QUICK))->setFocus(Qt::TabFocusReason);
      const QImage without = Screenshot(window);
      control->setFocus(Qt::TabFocusReason);
      ExpectFocusMark(without, Screenshot(window), PlaceIn(window, control));
    }
  });
  RunMain(sink);
}

// A box opens with the mark on OK, its default button; Shift+Tab moves it to the text, framed then, and
// OK shows that it no longer has the focus.
TEST_P(QtFocusMarks, TheBoxsTextAndItsOkButton) {
  ScriptedSink sink([](HWND dialog) {
    SeenBox seen;
    AnswerNextMessageBox(seen, [](qt::MessageBoxWindow& box) {
      QWidget* ok = box.Buttons().front();
      // The focus is OK's once the box has the keyboard, which a busy X server may give it late.
      ASSERT_TRUE(WaitFor([ok] { return ok->hasFocus(); }));
      const QImage onOk = Screenshot(&box);
      QTest::keyClick(ok, Qt::Key_Tab, Qt::ShiftModifier);
      QWidget* text = box.focusWidget();
      ASSERT_NE(text, ok);
      ASSERT_TRUE(text->hasFocus());
      const QImage onText = Screenshot(&box);
      {
        SCOPED_TRACE("the text");
        ExpectFocusMark(onOk, onText, PlaceIn(&box, text));
      }
      {
        SCOPED_TRACE("OK");
        // The same two pictures in the opposite order: the one taken while the text had the focus
        // serves as OK's picture without it. This also proves that OK loses its mark although it
        // remains the default button.
        ExpectFocusMark(onText, onOk, PlaceIn(&box, ok));
      }
      PressKey(box, Qt::Key_Escape);
    });
    platform::MessageBox(dialog, "Line one\nLine two", "QMK", MB_OKCANCEL);
  });
  RunMain(sink);
}

INSTANTIATE_TEST_SUITE_P(Palettes, QtFocusMarks,
                         testing::Values(PaletteCase{"Default", false}, PaletteCase{"Dark", true}),
                         [](const testing::TestParamInfo<PaletteCase>& testInfo) {
                           // The name becomes part of the test's name, where GoogleTest accepts no
                           // spaces or punctuation, so the names of the cases have to be single
                           // words.
                           return std::string(testInfo.param.name);
                         });

// Texts too wide for their template rectangles at the UI font, in one row between two fixed edits.
constexpr std::uint32_t kFitChild = WS_CHILD | WS_VISIBLE;
// The centred text, at 90 to 110 units, has 66 units free to the edit on its left and 166 to the
// one on its right, so the left side limits growth on both sides alike. In the second row nothing
// stands left of the right-aligned text, and the check box at 200 has room up to the edit at 276.
constexpr res::ControlTemplate kFitControls[] = {
    {res::ControlClass::Edit, 1001, "", 4, 4, 20, 12, kFitChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {res::ControlClass::Static, 1002, "x", 90, 6, 20, 8, kFitChild | SS_CENTER},
    {res::ControlClass::Edit, 1003, "", 276, 4, 20, 12, kFitChild | ES_AUTOHSCROLL | WS_BORDER},
    {res::ControlClass::Static, 1004, "x", 40, 30, 20, 8, kFitChild | SS_RIGHT},
    {res::ControlClass::Button, 1005, "x", 200, 30, 20, 8, kFitChild | BS_AUTOCHECKBOX},
    {res::ControlClass::Edit, 1006, "", 276, 28, 20, 12, kFitChild | ES_AUTOHSCROLL | WS_BORDER},
};
constexpr res::DialogTemplate kFitTemplate = {
    900, "Fit",       0, 0, 300, 50, "MS Sans Serif", 8, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
    0,   kFitControls};

// A static text or check box whose text its rectangle would cut grows, a centred one on both sides alike,
// a right-aligned one to the left, a check box to the right, never past its row's next control; a short
// text takes the template's rectangle again.
TEST(QtDialog, StaticTextsAndCheckBoxesGrowToShowTheirText) {
  ScriptedSink sink([](HWND dialog) {
    auto widget = [&](int id) { return WidgetOf(platform::GetDlgItem(dialog, id)); };
    // The rectangles while the text is still "x", which fits. They are the reference for the
    // growth below and for the return to the template's size at the end.
    const QRect centredHome = widget(1002)->geometry();
    const QRect rightHome = widget(1004)->geometry();
    const QRect boxHome = widget(1005)->geometry();
    // Wider than the centred text's room but within the room on both of its sides; the others wider than
    // the whole row.
    const std::string centredText = "A centred text";
    const std::string wide = "A text that is far wider than the room its template gives it";
    platform::SetWindowText(platform::GetDlgItem(dialog, 1002), centredText);
    for (int id : {1004, 1005}) platform::SetWindowText(platform::GetDlgItem(dialog, id), wide);

    const QRect centred = widget(1002)->geometry();
    EXPECT_GT(centred.width(), centredHome.width());
    EXPECT_GE(centred.width(), widget(1002)->fontMetrics().horizontalAdvance(qt::FromAnsi(centredText)));
    // One pixel of tolerance, because QRect's centre is a whole number and moves by half a pixel's
    // rounding when a width changes between odd and even.
    EXPECT_LE(std::abs(centred.center().x() - centredHome.center().x()), 1) << "grew on one side only";
    EXPECT_EQ(centred.top(), centredHome.top());

    const QRect right = widget(1004)->geometry();
    EXPECT_EQ(right.right(), rightHome.right());
    EXPECT_EQ(right.left(), 0) << "a text wider than its room to the left stops at the dialog's edge";

    const QRect box = widget(1005)->geometry();
    EXPECT_EQ(box.left(), boxHome.left());
    // QRect's right() is the last column inside the rectangle. With the edit starting at column
    // 552, a check box that just touches it ends at 551, hence the minus one.
    EXPECT_EQ(box.right(), widget(1006)->geometry().left() - 1) << "stops at the next control of its row";

    // Growing must start from the template's rectangle and not from the current one. Otherwise a
    // control would keep the width of the longest text it ever had, and the comparisons below
    // would fail.
    for (int id : {1002, 1004, 1005}) platform::SetWindowText(platform::GetDlgItem(dialog, id), "x");
    EXPECT_EQ(widget(1002)->geometry(), centredHome);
    EXPECT_EQ(widget(1004)->geometry(), rightHome);
    EXPECT_EQ(widget(1005)->geometry(), boxHome);
  });
  platform::RunModalDialog(kFitTemplate, nullptr, sink);
}

TEST(QtDialog, AltAndAMnemonicLetterClicksItsButton) {
  // With Alt the letter clicks its button from an edit too, where the plain letter would be typed
  // instead.
  const KeyCase cases[] = {
      {"Alt+P from an edit", IDC_LAND, Qt::Key_P, Qt::AltModifier, {IDC_PASTE, BN_CLICKED}, -2},
      {"Alt+U from a button", IDC_QUICK, Qt::Key_U, Qt::AltModifier, {IDC_CUT, BN_CLICKED}, -2},
      {"Alt+L from a button", IDC_QUICK, Qt::Key_L, Qt::AltModifier, {IDC_CLEAR, BN_CLICKED}, -2},
  };
  for (const KeyCase& key : cases) PressKeyInTheMainDialog(key);
}

// Builds the system menu as the main dialog's initialisation does.
void TrimSystemMenu(HWND dialog) {
  HMENU menu = platform::GetSystemMenu(dialog, false);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(platform::AppendMenu(menu, MF_SEPARATOR, 0, ""));
  EXPECT_TRUE(platform::AppendMenu(menu, MF_STRING, IDM_ABOUTBOX, "&About Quillmark..."));
  // The higher position goes first. Of the seven standard items, 4 is Maximize and 2 is Size;
  // removing Size first would move Maximize to 3, and position 4 would then take away the
  // separator.
  EXPECT_TRUE(platform::RemoveMenu(menu, 4, MF_BYPOSITION));
  EXPECT_TRUE(platform::RemoveMenu(menu, 2, MF_BYPOSITION));
  // Seven items are left after two were added and two removed, so position 40 does not exist and
  // the removal has to report failure.
  EXPECT_FALSE(platform::RemoveMenu(menu, 40, MF_BYPOSITION));
}

const QStringList kTrimmedMenu = {"&Restore", "&Move", "Mi&nimize", "", "&Close", "", "&About Quillmark..."};

struct MenuCase {
  const char* name;
  std::function<void(HWND)> open;
};

void PrintTo(const MenuCase& value, std::ostream* out) {
  *out << value.name;
}

class QtSystemMenu : public testing::TestWithParam<MenuCase> {};

TEST_P(QtSystemMenu, OpensAsAContextMenuAndSendsTheChosenCommand) {
  QStringList items;
  ScriptedSink sink([&items](HWND dialog) {
    TrimSystemMenu(dialog);
    ChooseFromNextMenu(items, "&About Quillmark...");
    GetParam().open(dialog);
    WaitFor([&items] { return !items.isEmpty(); });
  });
  // The sink now keeps the system commands to itself, so the platform's default handling does not
  // run and what the menu sent is all that is recorded.
  sink.handleSysCommands = true;
  RunMain(sink);
  EXPECT_EQ(items, kTrimmedMenu);
  EXPECT_EQ(sink.sysCommands, std::vector<UINT>{IDM_ABOUTBOX});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, QtSystemMenu,
    testing::Values(MenuCase{"RightClickOnTheBackground",
                             [](HWND dialog) {
                               QWidget* window = WidgetOf(dialog);
                               QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                                       window->mapToGlobal(QPoint(2, 2)));
                               QApplication::sendEvent(window, &event);
                             }},
                    MenuCase{"RightClickOnALabel",
                             [](HWND dialog) {
                               QWidget* label = WidgetOf(platform::GetDlgItem(dialog, IDC_DEFPOINTS));
                               // The event is sent to the label itself, as a real right click on
                               // it would be. Qt passes a context-menu event that a widget leaves
                               // unaccepted on to its parent, and the dialog's menu has to open
                               // from there.
                               QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1),
                                                       label->mapToGlobal(QPoint(1, 1)));
                               QApplication::sendEvent(label, &event);
                             }},
                    MenuCase{"MenuKey",
                             [](HWND dialog) {
                               QTest::keyClick(WidgetOf(platform::GetDlgItem(dialog, IDC_QUICK)),
                                               Qt::Key_Menu);
                             }},
                    MenuCase{"ShiftF10InAnEdit",
                             [](HWND dialog) {
                               QWidget* land = WidgetOf(platform::GetDlgItem(dialog, IDC_LAND));
                               land->setFocus();
                               // A line edit has an editing menu of its own for this key. The test
                               // compares the items with those of the system menu, so the edit's
                               // menu must not open in its place.
                               QTest::keyClick(land, Qt::Key_F10, Qt::ShiftModifier);
                             }}),
    [](const testing::TestParamInfo<MenuCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(QtSystemMenu, DefaultHandlingMinimisesAndClosesAsCancel) {
  // Two lists, because the wait after the second menu ends once its list is filled; the first one
  // already holds items by then and would end that wait at once.
  QStringList items, again;
  bool iconic = false;
  ScriptedSink sink([&](HWND dialog) {
    HMENU menu = platform::GetSystemMenu(dialog, false);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->items.size(), 7u);
    ChooseFromNextMenu(items, "Mi&nimize");
    QTest::keyClick(WidgetOf(dialog), Qt::Key_Menu);
    // Minimising goes through the X server and may take effect only after the menu has closed, so
    // the state is waited for. The window is then restored so that it can take the key for the
    // second menu.
    EXPECT_TRUE(WaitFor([dialog] { return platform::IsIconic(dialog); }));
    iconic = platform::IsIconic(dialog);
    WidgetOf(dialog)->showNormal();
    ChooseFromNextMenu(again, "&Close");
    QTest::keyClick(WidgetOf(dialog), Qt::Key_Menu);
    WaitFor([&again] { return !again.isEmpty(); });
  });
  const int result = RunMain(sink);
  EXPECT_EQ(items, QStringList({"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "", "&Close"}));
  EXPECT_TRUE(iconic);
  EXPECT_EQ(sink.sysCommands, (std::vector<UINT>{SC_MINIMIZE, SC_CLOSE}));
  EXPECT_EQ(sink.commands.back(), (Command{IDCANCEL, BN_CLICKED}));
  EXPECT_EQ(result, IDCANCEL);
}

TEST(QtIcon, ProgramIconHasBothSizesAndBecomesTheWindowIcon) {
  HICON icon = platform::LoadIcon(IDR_MAINFRAME);
  ASSERT_NE(icon, nullptr);
  // Loading the same icon again gives the same handle, so callers may compare handles. An id that
  // names no icon gives null instead of a substitute.
  EXPECT_EQ(platform::LoadIcon(IDR_MAINFRAME), icon);
  EXPECT_EQ(platform::LoadIcon(4242), nullptr);
  EXPECT_EQ(platform::GetSystemMetrics(SM_CXICON), 32);
  ScriptedSink sink([icon](HWND dialog) {
    // WM_SETICON returns the icon that was set before, and 0 here shows that the dialog had none.
    // The big and the small icon are set separately, and the window icon must offer both sizes
    // afterwards.
    EXPECT_EQ(platform::SendMessage(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon)), 0);
    platform::SendMessage(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    const QIcon windowIcon = WidgetOf(dialog)->windowIcon();
    EXPECT_TRUE(windowIcon.availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(windowIcon.availableSizes().contains(QSize(32, 32)));
    const QImage large = windowIcon.pixmap(32, 32).toImage();
    EXPECT_EQ(qAlpha(large.pixel(0, 0)), 0) << "the corner is transparent";
    // A transparent corner alone would also fit an empty picture, so more than 50 of the 1024
    // pixels have to be fully opaque to show that something was drawn.
    int opaque = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) opaque += qAlpha(large.pixel(x, y)) == 255 ? 1 : 0;
    EXPECT_GT(opaque, 50);
  });
  RunMain(sink);
}

}  // namespace
}  // namespace qm::test
