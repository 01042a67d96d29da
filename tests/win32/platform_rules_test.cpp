// The window-system rules of framework/platform.h on real Win32 controls of template 102, under the
// names the headless and Qt suites use; the clipboard's two rules are in clipboard_test.cpp. The
// Win32Platform tests after them check what only this platform does.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "framework/platform.h"
#include "res/resource.h"
#include "res/templates.h"
#include "scripted_dialog.h"
#include "shown_box.h"

namespace qm::test {
namespace {

// Used where a test calls the platform's functions; where it plays the user or asks the system
// directly, it takes the system's own GetDlgItem instead.
qm::HWND Item(::HWND dialog, int id) {
  return platform::GetDlgItem(reinterpret_cast<qm::HWND>(dialog), id);
}

// Notifications that arrive while the action runs, so only what it sent synchronously.
std::vector<Notification> SentDuring(ScriptedDialog& sink, const std::function<void()>& action) {
  // Only the tail recorded after this point is copied, so start-up notifications do not count. The
  // action must not clear the record, or this offset would lie past its end.
  const std::size_t before = sink.notifications.size();
  action();
  return {sink.notifications.begin() + static_cast<std::ptrdiff_t>(before), sink.notifications.end()};
}

// A control of the template, and whether setting its text must send EN_CHANGE before the call
// returns.
struct TextCase {
  int id;
  bool sendsChange;
};

// A real edit also sends EN_UPDATE before EN_CHANGE; the framework's map only knows EN_CHANGE.
std::vector<Notification> Changes(const std::vector<Notification>& sent) {
  // Order and repeats are kept, so comparing the result also catches a change that was sent twice.
  std::vector<Notification> changes;
  for (const Notification& n : sent) {
    if (n.code == EN_CHANGE) changes.push_back(n);
  }
  return changes;
}

// Looks anywhere in the record, for controls that may send other notifications around the wanted
// one, as a combo box does.
bool Received(const ScriptedDialog& sink, Notification wanted) {
  return std::find(sink.notifications.begin(), sink.notifications.end(), wanted) != sink.notifications.end();
}

// The multi-line hidden edit is the contract's one exception: a real multi-line edit sends no EN_CHANGE
// for WM_SETTEXT, and the dialog listens to none from it.
TEST(Win32WindowRules, SetWindowTextNotifiesAnEditInsideTheCall) {
  const TextCase cases[] = {
      {IDC_LAND, true},       {IDC_PROVINCE, true},    {IDC_WIZARDS, true},  // edits
      {IDC_DEFPOINTS, false}, {IDC_CHECK_LAND, false}, {IDC_PASTE, false},   // label, check box, button
      {IDC_CLIPBOARD, false},                                                // the multi-line edit
  };
  ScriptedDialog sink;
  std::vector<std::string> texts;
  std::vector<Notification> sameTextAgain;
  sink.Run(
      MainTemplate(), {[&](::HWND dialog) {
        for (const TextCase& c : cases) {
          // SentDuring closes its window as soon as SetWindowText returns, so a notification that
          // was merely posted would be missing here and fail the edits' cases.
          const auto sent = SentDuring(sink, [&] { platform::SetWindowText(Item(dialog, c.id), "12,345"); });
          if (c.sendsChange) {
            EXPECT_EQ(Changes(sent), (std::vector<Notification>{{c.id, EN_CHANGE}})) << c.id;
          } else {
            EXPECT_TRUE(Changes(sent).empty()) << c.id;
          }
          texts.push_back(platform::GetWindowText(Item(dialog, c.id)));
        }
        // The loop has already put "12,345" into this edit. Setting the same text again must still
        // send one EN_CHANGE, so no caller may count on an unchanged text being silent.
        sameTextAgain =
            Changes(SentDuring(sink, [&] { platform::SetWindowText(Item(dialog, IDC_LAND), "12,345"); }));
      }});
  EXPECT_EQ(texts, std::vector<std::string>(std::size(cases), "12,345"));
  EXPECT_EQ(sameTextAgain, (std::vector<Notification>{{IDC_LAND, EN_CHANGE}}));
}

// Keys typed into an edit, as the dialog manager's loop delivers them.
TEST(Win32WindowRules, EveryUserEditNotifies) {
  ScriptedDialog sink;
  std::vector<Notification> changes;
  std::string text;
  // The keys are only posted by the first action; the second one reads the outcome after the loop
  // has delivered them.
  sink.Run(MainTemplate(), {
                               [&](::HWND dialog) {
                                 platform::SetWindowText(Item(dialog, IDC_LAND), "");
                                 platform::SetFocus(Item(dialog, IDC_LAND));
                                 // Emptying the edit sent an EN_CHANGE of its own, which would
                                 // make four changes instead of the three expected.
                                 sink.notifications.clear();
                                 // The text goes from empty to "3", to "34" and, with the
                                 // backspace, back to "3": three edits, hence three changes and a
                                 // final "3".
                                 for (char key : {'3', '4', '\b'}) {
                                   PostMessageA(GetDlgItem(dialog, IDC_LAND), WM_CHAR,
                                                static_cast<::WPARAM>(key), 1);
                                 }
                               },
                               [&](::HWND dialog) {
                                 changes = Changes(sink.notifications);
                                 text = platform::GetWindowText(Item(dialog, IDC_LAND));
                               },
                           });
  EXPECT_EQ(changes, std::vector<Notification>(3, Notification{IDC_LAND, EN_CHANGE}));
  EXPECT_EQ(text, "3");
}

TEST(Win32WindowRules, ListSelectionFromCodeIsSilentAndTheUsersChoiceNotifies) {
  {
    SCOPED_TRACE("CB_SETCURSEL");
    std::vector<Notification> sentBySetCurSel;
    // CB_GETCURSEL answers with an index or with CB_ERR, which is -1, so -2 shows that the action
    // never got as far as reading it.
    LRESULT selected = -2;
    ScriptedDialog sink;
    sink.Run(MainTemplate(), {[&](::HWND dialog) {
               sentBySetCurSel = SentDuring(
                   sink, [&] { platform::SendMessage(Item(dialog, IDC_RACE), CB_SETCURSEL, 5, 0); });
               selected = platform::SendMessage(Item(dialog, IDC_RACE), CB_GETCURSEL, 0, 0);
             }});
    EXPECT_TRUE(sentBySetCurSel.empty());
    EXPECT_EQ(selected, 5);
  }
  {
    SCOPED_TRACE("the keyboard's choice");
    ScriptedDialog sink;
    LRESULT selected = -2;
    sink.Run(MainTemplate(), {
                                 [&](::HWND dialog) {
                                   // Index 5 is Human in the template's list, so one press of the
                                   // Down key must lead to 6, Orc.
                                   platform::SendMessage(Item(dialog, IDC_RACE), CB_SETCURSEL, 5, 0);
                                   platform::SetFocus(Item(dialog, IDC_RACE));
                                   // Cleared after the focus has moved, because a combo box also
                                   // reports gaining the focus.
                                   sink.notifications.clear();
                                   PostMessageA(GetDlgItem(dialog, IDC_RACE), WM_KEYDOWN, VK_DOWN, 0);
                                 },
                                 [&](::HWND dialog) {
                                   selected =
                                       platform::SendMessage(Item(dialog, IDC_RACE), CB_GETCURSEL, 0, 0);
                                 },
                             });
    EXPECT_EQ(selected, 6);
    EXPECT_TRUE(Received(sink, {IDC_RACE, CBN_SELCHANGE}));
  }
  {
    SCOPED_TRACE("a click on the item already selected in the dropped list");
    ScriptedDialog sink;
    LRESULT selected = -2;
    sink.Run(MainTemplate(),
             {
                 [&](::HWND dialog) {
                   ::HWND combo = GetDlgItem(dialog, IDC_RACE);
                   SendMessageA(combo, CB_SETCURSEL, 5, 0);
                   // The list has to be open before its item is measured and clicked.
                   SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
                   // The dropped list is a window of its own, not a control of the dialog with a
                   // number, so its handle has to come from the combo box.
                   COMBOBOXINFO info{};
                   // The system checks this size and refuses the call when it is not set.
                   info.cbSize = sizeof info;
                   ASSERT_TRUE(GetComboBoxInfo(combo, &info));
                   ::RECT item{};
                   SendMessageA(info.hwndList, LB_GETITEMRECT, 5, reinterpret_cast<::LPARAM>(&item));
                   // The middle of item 5 in the list's client coordinates, which both
                   // LB_GETITEMRECT and the mouse messages use, so nothing has to be converted.
                   const ::LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
                   sink.notifications.clear();
                   // A dropped list takes the choice when the button is released, so the press
                   // alone would not be enough.
                   PostMessageA(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
                   PostMessageA(info.hwndList, WM_LBUTTONUP, 0, at);
                 },
                 [&](::HWND dialog) {
                   selected = platform::SendMessage(Item(dialog, IDC_RACE), CB_GETCURSEL, 0, 0);
                 },
             });
    EXPECT_EQ(selected, 5);
    // The index was 5 before and is 5 after, yet the notification comes. A handler of
    // CBN_SELCHANGE must therefore cope with a choice that changes nothing.
    EXPECT_TRUE(Received(sink, {IDC_RACE, CBN_SELCHANGE}));
  }
}

TEST(Win32WindowRules, ClicksNotifyAndAutoCheckBoxesToggle) {
  ScriptedDialog sink;
  LRESULT before = -1, after = -1;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
             // Puts the box into a known state from code, so that the click below has to turn it
             // from checked to unchecked.
             platform::SendMessage(Item(dialog, IDC_CHECK_LAND), BM_SETCHECK, BST_CHECKED, 0);
             before = platform::SendMessage(Item(dialog, IDC_CHECK_LAND), BM_GETCHECK, 0, 0);
             sink.notifications.clear();
             // Sent, not posted: the box has toggled and notified its parent by the time the state
             // is read on the next line.
             SendMessageA(GetDlgItem(dialog, IDC_CHECK_LAND), BM_CLICK, 0, 0);
             after = platform::SendMessage(Item(dialog, IDC_CHECK_LAND), BM_GETCHECK, 0, 0);
             SendMessageA(GetDlgItem(dialog, IDC_PASTE), BM_CLICK, 0, 0);
           }});
  EXPECT_EQ(before, BST_CHECKED);
  EXPECT_EQ(after, BST_UNCHECKED);
  // The whole record is compared, so each click must give exactly one BN_CLICKED, in the order of
  // the clicks.
  EXPECT_EQ(sink.notifications,
            (std::vector<Notification>{{IDC_CHECK_LAND, BN_CLICKED}, {IDC_PASTE, BN_CLICKED}}));
}

// Keys go through the dialog manager of the modal loop, as a user's keys do.
struct KeyCase {
  const char* name;
  int focus;  // the control given the focus, or 0 for the focus as start-up left it
  ::WPARAM key;
  // The first notification that the key must cause; PressKey does not look at later ones.
  Notification expected;
};

// Plays one key in a dialog of its own, so neither the focus nor the record of one case reaches
// the next.
void PressKey(const KeyCase& c) {
  SCOPED_TRACE(c.name);
  ScriptedDialog sink;
  sink.Run(MainTemplate(), {
                               [&](::HWND dialog) {
                                 if (c.focus != 0) platform::SetFocus(Item(dialog, c.focus));
                                 // Cleared after the focus change, so that the first entry of the
                                 // record is the key's doing.
                                 sink.notifications.clear();
                                 // Posted to the control with the focus, so the modal loop fetches
                                 // it and the dialog manager sees it first. A sent message would
                                 // go straight to the control and skip the handling of Enter and
                                 // Escape.
                                 PostMessageA(GetFocus(), WM_KEYDOWN, c.key, 0);
                                 // The flags of a real key release: a repeat count of 1 in the low
                                 // bits, with bits 30 and 31 set for a key that was down and is
                                 // now going up.
                                 PostMessageA(GetFocus(), WM_KEYUP, c.key,
                                              static_cast<::LPARAM>(0xC0000001u));
                               },
                           });
  // ASSERT leaves only this function, so front() is not called on an empty record and the caller's
  // loop still goes on to its other cases.
  ASSERT_FALSE(sink.notifications.empty());
  EXPECT_EQ(sink.notifications.front(), c.expected);
}

TEST(Win32WindowRules, EnterClicksTheFocusedPushButtonAndIsOkElsewhere) {
  // Enter belongs to a push button only while that button has the focus. In the Land edit and on
  // its check box it arrives as IDOK, and the check box is not clicked.
  const KeyCase cases[] = {
      {"after start-up", 0, VK_RETURN, {IDC_QUICK, BN_CLICKED}},
      {"on Quick", IDC_QUICK, VK_RETURN, {IDC_QUICK, BN_CLICKED}},
      {"on Copy", IDC_COPY, VK_RETURN, {IDC_COPY, BN_CLICKED}},
      {"in an edit", IDC_LAND, VK_RETURN, {IDOK, BN_CLICKED}},
      {"on a check box", IDC_CHECK_LAND, VK_RETURN, {IDOK, BN_CLICKED}},
  };
  for (const KeyCase& c : cases) PressKey(c);
}

// The close box and the system menu's Close both send WM_SYSCOMMAND(SC_CLOSE).
TEST(Win32WindowRules, EscapeCloseBoxAndSystemMenuCloseCancel) {
  const KeyCase cases[] = {
      {"Escape in an edit", IDC_LAND, VK_ESCAPE, {IDCANCEL, BN_CLICKED}},
      {"Escape on a button", IDC_PASTE, VK_ESCAPE, {IDCANCEL, BN_CLICKED}},
  };
  for (const KeyCase& c : cases) PressKey(c);

  // This case is no key and goes to the dialog itself rather than to the focused control, so it
  // cannot use PressKey.
  ScriptedDialog sink;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
                              sink.notifications.clear();
                              PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
                            },
                            [](::HWND) {}});  // the dialog manager posts IDCANCEL: one more turn of the loop
  // Unlike the key cases this compares the whole record: closing must give a single IDCANCEL and
  // nothing else.
  EXPECT_EQ(sink.notifications, (std::vector<Notification>{{IDCANCEL, BN_CLICKED}}));
}

// A letter as the keyboard types it: WM_CHAR to the control with the focus, through the dialog manager.
struct LetterCase {
  const char* name;
  int focus;  // the control given the focus, or 0 for the focus as start-up left it
  char letter;
  std::vector<Notification> expected;  // every notification the letter sent
  // A mnemonic also moves the focus to the button it clicks; a letter without a match leaves it
  // where it was.
  int focusAfter;
};

TEST(Win32WindowRules, PlainLetterOnAButtonOrCheckBoxIsItsMnemonic) {
  // The letters are sent without Alt, in either case: 'p' reaches Paste and 'U' reaches Cut. With
  // 'z' the record must stay empty and the focus must stay on Quick.
  const LetterCase cases[] = {
      {"p right after start-up", 0, 'p', {{IDC_PASTE, BN_CLICKED}}, IDC_PASTE},
      {"capital U on Copy", IDC_COPY, 'U', {{IDC_CUT, BN_CLICKED}}, IDC_CUT},
      {"l on a check box", IDC_CHECK_LAND, 'l', {{IDC_CLEAR, BN_CLICKED}}, IDC_CLEAR},
      {"a letter no control has", IDC_QUICK, 'z', {}, IDC_QUICK},
  };
  for (const LetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialog sink;
    // No case expects 0, so a second action that did not run fails the comparison.
    int focusAfter = 0;
    sink.Run(MainTemplate(), {
                                 [&](::HWND dialog) {
                                   if (c.focus != 0) platform::SetFocus(Item(dialog, c.focus));
                                   sink.notifications.clear();
                                   PostMessageA(GetFocus(), WM_CHAR, static_cast<::WPARAM>(c.letter), 1);
                                 },
                                 [&](::HWND) { focusAfter = GetDlgCtrlID(GetFocus()); },
                             });
    EXPECT_EQ(sink.notifications, c.expected);
    EXPECT_EQ(focusAfter, c.focusAfter);
  }

  // An edit asks the dialog manager for its characters, so the same 'p' that clicks Paste from a
  // button is plain text here.
  SCOPED_TRACE("in an edit the letter is typed");
  ScriptedDialog sink;
  std::string text;
  sink.Run(MainTemplate(), {
                               [&](::HWND dialog) {
                                 platform::SetWindowText(Item(dialog, IDC_LAND), "");
                                 platform::SetFocus(Item(dialog, IDC_LAND));
                                 // Drops the EN_CHANGE that emptying the edit may have sent,
                                 // leaving only the one for the typed letter.
                                 sink.notifications.clear();
                                 PostMessageA(GetFocus(), WM_CHAR, 'p', 1);
                               },
                               [&](::HWND dialog) { text = platform::GetWindowText(Item(dialog, IDC_LAND)); },
                           });
  EXPECT_EQ(text, "p");
  EXPECT_EQ(Changes(sink.notifications), (std::vector<Notification>{{IDC_LAND, EN_CHANGE}}));
  EXPECT_FALSE(Received(sink, {IDC_PASTE, BN_CLICKED}));
}

// A message box is modal: this timer, run by the box's own loop, reads it and presses a button.
struct SeenBox {
  std::string caption, text;
  bool icon = false;
  // The one input: the test sets it before the box opens, and AnswerBox fills in the other fields.
  UINT press = IDOK;
};
// AnswerBox gets no user data and finds its SeenBox here. It must be set before the timer starts
// and outlive the box, since the callback writes through it unchecked.
SeenBox* g_box = nullptr;

void CALLBACK AnswerBox(::HWND, UINT, UINT_PTR timer, DWORD) {
  ::HWND box = GetActiveWindow();
  char className[16] = {};
  // The main dialog has the class "#32770" too and may still be the active window on an early
  // tick. The control 0xFFFF, which holds a message box's text, tells the two apart.
  if (box == nullptr || GetClassNameA(box, className, sizeof className) == 0 ||
      std::string_view(className) != "#32770" || GetDlgItem(box, 0xFFFF) == nullptr) {
    return;  // not up yet
  }
  // Stopped before anything else, so that one timer answers one box.
  KillTimer(nullptr, timer);
  char text[256] = {};
  GetWindowTextA(box, text, sizeof text);
  g_box->caption = text;
  g_box->text = ShownBoxText(box);
  g_box->icon = GetDlgItem(box, 0x0014) != nullptr;  // the number a box gives its icon
  // Posted, so the box's own loop handles the button after this callback has returned.
  PostMessageA(box, WM_COMMAND, g_box->press, 0);
}

// With no caption, the box is captioned with the executable's name. Escape and the close box (IDCANCEL)
// answer OK in a box with OK alone; an error box shows its icon.
TEST(Win32WindowRules, MessageBoxIsModalAndReturnsTheButtonPressed) {
  // The name comes without folder or extension; the first case below expects it as the caption of
  // a box that was given none.
  EXPECT_EQ(platform::ApplicationName(), "qm_win32_tests");
  struct Case {
    std::string caption;
    UINT type, press;
    int answer;
    std::string shownCaption;
    bool icon = false;
  };
  // The pressed button and the answer differ in the last case alone: IDCANCEL in a box with
  // nothing but OK comes back as IDOK. The two OK/Cancel cases show that the answer otherwise
  // follows the button.
  const Case cases[] = {
      {"", MB_OK, IDOK, IDOK, "qm_win32_tests"},
      {"QMK", MB_OKCANCEL, IDCANCEL, IDCANCEL, "QMK"},
      {"QMK", MB_OKCANCEL, IDOK, IDOK, "QMK"},
      {"Veloria Util Error", MB_OK | MB_ICONERROR, IDCANCEL, IDOK, "Veloria Util Error", true},
  };
  for (const Case& c : cases) {
    SeenBox seen;
    seen.press = c.press;
    g_box = &seen;
    // No button's answer is 0, so the value shows whether MessageBox returned at all.
    int answer = 0;
    ScriptedDialog sink;
    sink.Run(MainTemplate(), {[&](::HWND dialog) {
               // Started before the box opens, because MessageBox does not return until a button
               // is pressed; the box's own loop then delivers the ticks.
               SetTimer(nullptr, 0, 20, AnswerBox);
               answer = platform::MessageBox(Ours(dialog), "Line one\nLine two", c.caption, c.type);
             }});
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(seen.caption, c.shownCaption);
    EXPECT_EQ(seen.text, "Line one\nLine two");
    EXPECT_EQ(seen.icon, c.icon) << c.caption;
  }
  g_box = nullptr;
}

// The system's box would lay out a text of megabytes for minutes; it shows the shortened text.
TEST(Win32WindowRules, MessageBoxShowsAnyTextAtOnce) {
  // One line of 5 MiB, far beyond what a box could lay out, followed by 69 short ones, to go over
  // both the length limit and the line limit.
  std::string text = "Leader : " + std::string(5 << 20, 'N') + "\n";
  for (int line = 2; line <= 70; ++line) text += "Line " + std::to_string(line) + "\n";
  // "Leader : " takes 9 characters and 991 of the name follow, so the line is cut at 1000. The
  // byte 0x85 after them is the ellipsis of Windows-1252.
  std::string expected = "Leader : " + std::string(991, 'N') + "\x85\n";
  for (int line = 2; line <= 60; ++line) expected += "Line " + std::to_string(line) + "\n";
  // Of the 70 lines, 60 are shown, the cut one included, which leaves 10 to be counted here.
  expected += "(10 more lines not shown)";
  SeenBox seen;
  seen.press = IDCANCEL;
  g_box = &seen;
  int answer = 0;
  ScriptedDialog sink;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
             SetTimer(nullptr, 0, 20, AnswerBox);
             answer = platform::MessageBox(Ours(dialog), text, "QMK", MB_OKCANCEL);
           }});
  g_box = nullptr;
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(seen.caption, "QMK");
  // Compared inside EXPECT_TRUE so that a failure prints the first 100 characters and not two
  // whole texts.
  EXPECT_TRUE(seen.text == expected) << seen.text.substr(0, 100);
}

TEST(Win32WindowRules, NotificationsSentInsideAHandlerRunNestedInIt) {
  ScriptedDialog sink;
  std::vector<std::string> log;
  // Answering true marks a WM_COMMAND as handled; every other message is left to the default
  // treatment.
  sink.handler = [&](::HWND dialog, unsigned message, ::WPARAM wParam, ::LPARAM, LRESULT&) {
    if (message != WM_COMMAND) return false;
    // For WM_COMMAND the low word of wParam is the control's number and the high word the
    // notification code, so one comparison checks both.
    if (wParam == MAKEWPARAM(IDC_PASTE, BN_CLICKED)) {
      log.emplace_back("paste");
      // The edit notifies its parent before this call returns, so the handler is entered a second
      // time while the first call is still running. That is why "change" lands between the two
      // paste entries, and why state used after such a call may have changed.
      platform::SetWindowText(Item(dialog, IDC_LAND), "nested");
      log.emplace_back("paste-end");
    } else if (wParam == MAKEWPARAM(IDC_LAND, EN_CHANGE)) {
      log.emplace_back("change");
    }
    return true;
  };
  sink.Run(MainTemplate(),
           {[&](::HWND dialog) { SendMessageA(GetDlgItem(dialog, IDC_PASTE), BM_CLICK, 0, 0); }});
  EXPECT_EQ(log, (std::vector<std::string>{"paste", "change", "paste-end"}));
}

// The menu as the system shows it: the standard commands it offers, read from the popup itself once
// it is up, since the system greys its items only as the menu opens.
std::vector<UINT>* g_offered = nullptr;

// Polls until the popup is visible, then notes the usable commands and closes the menu. It writes
// through g_offered, which must therefore be set before the timer starts.
void CALLBACK ReadShownMenu(::HWND, UINT, UINT_PTR timer, DWORD) {
  ::HWND popup = FindWindowA("#32768", nullptr);
  // Menus are windows of the class "#32768"; as long as none is visible, the timer stays alive and
  // the next tick looks again.
  if (popup == nullptr || !IsWindowVisible(popup)) return;
  KillTimer(nullptr, timer);
  constexpr UINT kGetMenu = 0x01E1;  // MN_GETHMENU
  // The popup itself is asked for its menu, so the states read below are those of the menu on
  // screen.
  auto* menu = reinterpret_cast<::HMENU>(SendMessageA(popup, kGetMenu, 0, 0));
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const UINT id = GetMenuItemID(menu, i);
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    // Separators and entries that the system adds of its own accord, such as Wine's, are passed
    // over.
    const bool standard = id == SC_RESTORE || id == SC_MOVE || id == SC_SIZE || id == SC_MINIMIZE ||
                          id == SC_MAXIMIZE || id == SC_CLOSE;
    if (standard && (state & (MF_GRAYED | MF_DISABLED)) == 0) g_offered->push_back(id);
  }
  // Ends the menu's own loop, without which the SendMessageA in openMenu would not return and the
  // test would hang.
  EndMenu();
}

// The About box has no minimise box; the main dialog has one.
TEST(Win32WindowRules, WindowMenuOffersWhatTheStylesAllow) {
  // SC_KEYMENU with a space opens the window menu as Alt+Space does. The call lasts as long as the
  // menu is open, so the timer has to be running beforehand.
  const auto openMenu = [](::HWND dialog) {
    SetTimer(nullptr, 0, 20, ReadShownMenu);
    SendMessageA(dialog, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  };
  // Minimising swaps one entry for another: the main dialog then offers Restore in place of
  // Minimize. Size and Maximize are offered in none of the cases.
  const struct {
    int templateId;
    bool minimized;
    std::vector<UINT> offered;
  } cases[] = {
      {IDD_ABOUTBOX, false, {SC_MOVE, SC_CLOSE}},
      {IDD_FORMATTER_DIALOG, false, {SC_MOVE, SC_MINIMIZE, SC_CLOSE}},
      {IDD_FORMATTER_DIALOG, true, {SC_RESTORE, SC_MOVE, SC_CLOSE}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.templateId) + (c.minimized ? ", minimised" : ""));
    std::vector<UINT> offered;
    g_offered = &offered;
    std::vector<UINT> standard;
    ScriptedDialog sink;
    sink.Run(res::FindDialogTemplate(c.templateId),
             {[&](::HWND dialog) {
                ::HMENU menu = GetSystemMenu(dialog, FALSE);
                // Seven entries make up the standard menu: six commands and a separator, noted as
                // 0. Stopping there keeps anything that a system appends out of the comparison.
                for (int i = 0; i < GetMenuItemCount(menu) && standard.size() < 7; ++i) {
                  const bool separator =
                      (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
                  standard.push_back(separator ? 0 : GetMenuItemID(menu, i));
                }
                // Done in the first action, after the entries are read, so that the window is
                // already minimised when the second action opens the menu.
                if (c.minimized) ShowWindow(dialog, SW_MINIMIZE);
              },
              openMenu});
    g_offered = nullptr;
    // The entries are the same for all three cases; the styles and the window's state show only in
    // which of them can be chosen.
    EXPECT_EQ(standard,
              (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE}));
    EXPECT_EQ(offered, c.offered);
  }
}

// --- What only this platform does ---

// The hidden edit carries both pasted reports (CR LF) and summaries (LF alone, code page 437 bytes).
TEST(Win32Platform, MultiLineTextAndAnsiLettersRoundTrip) {
  std::string clipboardEdit, summary, province;
  ScriptedDialog sink;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
             platform::SetWindowText(Item(dialog, IDC_CLIPBOARD), "The Province of X\r\nline two\r\n");
             clipboardEdit = platform::GetWindowText(Item(dialog, IDC_CLIPBOARD));
             // A lone LF must come back without an added CR, and the byte 0x82 unchanged, since
             // the text is already in code page 437 and must not be converted again.
             platform::SetWindowText(Item(dialog, IDC_CLIPBOARD), "Caf\x82\nLand : 1 Acres\n");
             summary = platform::GetWindowText(Item(dialog, IDC_CLIPBOARD));
             // Here the bytes are Windows-1252 letters in a single-line edit, and they too must
             // come back byte for byte.
             platform::SetWindowText(Item(dialog, IDC_PROVINCE), "Caf\xE9 \xC6on");
             province = platform::GetWindowText(Item(dialog, IDC_PROVINCE));
           }});
  EXPECT_EQ(clipboardEdit, "The Province of X\r\nline two\r\n");
  EXPECT_EQ(summary, "Caf\x82\nLand : 1 Acres\n");
  EXPECT_EQ(province, "Caf\xE9 \xC6on");
}

TEST(Win32Platform, RaceListComesFromTheTemplate) {
  std::vector<std::string> items;
  ScriptedDialog sink;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
             ::HWND combo = GetDlgItem(dialog, IDC_RACE);
             // An error would be CB_ERR, which is -1: the loop would not run, and the empty list
             // would fail the comparison.
             const auto count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
             for (int i = 0; i < count; ++i) {
               char text[64] = {};
               SendMessageA(combo, CB_GETLBTEXT, static_cast<::WPARAM>(i), reinterpret_cast<::LPARAM>(text));
               items.emplace_back(text);
             }
           }});
  // The order matters as well as the names, because code selects by index: 0 is Avian, 5 Human and
  // 6 Orc.
  EXPECT_EQ(items, (std::vector<std::string>{"Avian", "Dwarf", "Elf", "Faery", "Halfling", "Human", "Orc"}));
}

TEST(Win32Platform, FirstTabStopHasTheFocusAfterStartUp) {
  ScriptedDialog sink;
  int focused = 0;
  // Read inside the modal loop, while the dialog still exists and holds the focus.
  sink.Run(MainTemplate(), {[&](::HWND) { focused = GetDlgCtrlID(GetFocus()); }});
  // The key and letter cases with focus 0 rest on this: Enter right after start-up clicks Quick
  // because Quick already has the focus.
  EXPECT_EQ(focused, IDC_QUICK);
}

}  // namespace
}  // namespace qm::test
