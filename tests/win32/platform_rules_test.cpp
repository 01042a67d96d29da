// The window-system rules of the framework's contract, on real Win32 controls of template 102.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/platform.h"
#include "res/resource.h"
#include "res/templates.h"
#include "scripted_dialog.h"

namespace qm::test {
namespace {

const res::DialogTemplate& MainTemplate() {
  return res::FindDialogTemplate(IDD_FORMATTER_DIALOG);
}

qm::HWND Item(::HWND dialog, int id) {
  return platform::GetDlgItem(reinterpret_cast<qm::HWND>(dialog), id);
}

// Notifications that arrive while the action runs, so only what it sent synchronously.
std::vector<Notification> SentDuring(ScriptedDialog& sink, const std::function<void()>& action) {
  const std::size_t before = sink.notifications.size();
  action();
  return {sink.notifications.begin() + static_cast<std::ptrdiff_t>(before), sink.notifications.end()};
}

struct TextCase {
  int id;
  bool sendsChange;
};

// A real edit also sends EN_UPDATE before EN_CHANGE; the framework's map only knows EN_CHANGE.
std::vector<Notification> Changes(const std::vector<Notification>& sent) {
  std::vector<Notification> changes;
  for (const Notification& n : sent) {
    if (n.code == EN_CHANGE) changes.push_back(n);
  }
  return changes;
}

// The multi-line hidden edit is left out: a real multi-line edit sends no EN_CHANGE for WM_SETTEXT,
// and nothing listens to it.
TEST(Win32Platform, SetWindowTextNotifiesOnlyForEdits) {
  const TextCase cases[] = {
      {IDC_LAND, true},       {IDC_PROVINCE, true},    {IDC_WIZARDS, true},  // edits
      {IDC_DEFPOINTS, false}, {IDC_CHECK_LAND, false}, {IDC_PASTE, false},   // label, check box, button
  };
  ScriptedDialog sink;
  std::vector<std::string> texts;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
             for (const TextCase& c : cases) {
               const auto sent =
                   SentDuring(sink, [&] { platform::SetWindowText(Item(dialog, c.id), "12,345"); });
               if (c.sendsChange) {
                 EXPECT_EQ(Changes(sent), (std::vector<Notification>{{c.id, EN_CHANGE}})) << c.id;
               } else {
                 EXPECT_TRUE(sent.empty()) << c.id;
               }
               texts.push_back(platform::GetWindowText(Item(dialog, c.id)));
             }
           }});
  EXPECT_EQ(texts, std::vector<std::string>(std::size(cases), "12,345"));
}

// The hidden edit carries both pasted reports (CR LF) and summaries (LF alone, code page 437 bytes).
TEST(Win32Platform, MultiLineTextAndAnsiLettersRoundTrip) {
  std::string clipboardEdit, summary, province;
  ScriptedDialog sink;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
             platform::SetWindowText(Item(dialog, IDC_CLIPBOARD), "The Province of X\r\nline two\r\n");
             clipboardEdit = platform::GetWindowText(Item(dialog, IDC_CLIPBOARD));
             platform::SetWindowText(Item(dialog, IDC_CLIPBOARD), "Caf\x82\nLand : 1 Acres\n");
             summary = platform::GetWindowText(Item(dialog, IDC_CLIPBOARD));
             platform::SetWindowText(Item(dialog, IDC_PROVINCE), "Caf\xE9 \xC6on");
             province = platform::GetWindowText(Item(dialog, IDC_PROVINCE));
           }});
  EXPECT_EQ(clipboardEdit, "The Province of X\r\nline two\r\n");
  EXPECT_EQ(summary, "Caf\x82\nLand : 1 Acres\n");
  EXPECT_EQ(province, "Caf\xE9 \xC6on");
}

TEST(Win32Platform, RaceListComesFromTheTemplateAndCodeSelectionIsSilent) {
  std::vector<std::string> items;
  std::vector<Notification> sentBySetCurSel;
  LRESULT selected = -2;
  ScriptedDialog sink;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
             ::HWND combo = GetDlgItem(dialog, IDC_RACE);
             const auto count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
             for (int i = 0; i < count; ++i) {
               char text[64] = {};
               SendMessageA(combo, CB_GETLBTEXT, static_cast<::WPARAM>(i), reinterpret_cast<::LPARAM>(text));
               items.emplace_back(text);
             }
             sentBySetCurSel =
                 SentDuring(sink, [&] { platform::SendMessage(Item(dialog, IDC_RACE), CB_SETCURSEL, 5, 0); });
             selected = platform::SendMessage(Item(dialog, IDC_RACE), CB_GETCURSEL, 0, 0);
           }});
  EXPECT_EQ(items, (std::vector<std::string>{"Avian", "Dwarf", "Elf", "Faery", "Halfling", "Human", "Orc"}));
  EXPECT_TRUE(sentBySetCurSel.empty());
  EXPECT_EQ(selected, 5);
}

TEST(Win32Platform, UsersChoiceOfARaceNotifies) {
  ScriptedDialog sink;
  LRESULT selected = -2;
  sink.Run(MainTemplate(), {
                               [&](::HWND dialog) {
                                 platform::SendMessage(Item(dialog, IDC_RACE), CB_SETCURSEL, 5, 0);
                                 platform::SetFocus(Item(dialog, IDC_RACE));
                                 sink.notifications.clear();
                                 PostMessageA(GetDlgItem(dialog, IDC_RACE), WM_KEYDOWN, VK_DOWN, 0);
                               },
                               [&](::HWND dialog) {
                                 selected = platform::SendMessage(Item(dialog, IDC_RACE), CB_GETCURSEL, 0, 0);
                               },
                           });
  EXPECT_EQ(selected, 6);
  EXPECT_NE(
      std::find(sink.notifications.begin(), sink.notifications.end(), Notification{IDC_RACE, CBN_SELCHANGE}),
      sink.notifications.end());
}

// A click on the item already selected in the dropped list is a choice too.
TEST(Win32Platform, ClickOnTheSelectedRaceNotifies) {
  ScriptedDialog sink;
  LRESULT selected = -2;
  sink.Run(MainTemplate(),
           {
               [&](::HWND dialog) {
                 ::HWND combo = GetDlgItem(dialog, IDC_RACE);
                 SendMessageA(combo, CB_SETCURSEL, 5, 0);
                 SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
                 COMBOBOXINFO info{};
                 info.cbSize = sizeof info;
                 ASSERT_TRUE(GetComboBoxInfo(combo, &info));
                 ::RECT item{};
                 SendMessageA(info.hwndList, LB_GETITEMRECT, 5, reinterpret_cast<::LPARAM>(&item));
                 const ::LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
                 sink.notifications.clear();
                 PostMessageA(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
                 PostMessageA(info.hwndList, WM_LBUTTONUP, 0, at);
               },
               [&](::HWND dialog) {
                 selected = platform::SendMessage(Item(dialog, IDC_RACE), CB_GETCURSEL, 0, 0);
               },
           });
  EXPECT_EQ(selected, 5);
  EXPECT_NE(
      std::find(sink.notifications.begin(), sink.notifications.end(), Notification{IDC_RACE, CBN_SELCHANGE}),
      sink.notifications.end());
}

TEST(Win32Platform, ClicksReachTheDialogAndCheckBoxesToggle) {
  ScriptedDialog sink;
  LRESULT before = -1, after = -1;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
             platform::SendMessage(Item(dialog, IDC_CHECK_LAND), BM_SETCHECK, BST_CHECKED, 0);
             before = platform::SendMessage(Item(dialog, IDC_CHECK_LAND), BM_GETCHECK, 0, 0);
             sink.notifications.clear();
             SendMessageA(GetDlgItem(dialog, IDC_CHECK_LAND), BM_CLICK, 0, 0);
             after = platform::SendMessage(Item(dialog, IDC_CHECK_LAND), BM_GETCHECK, 0, 0);
             SendMessageA(GetDlgItem(dialog, IDC_PASTE), BM_CLICK, 0, 0);
           }});
  EXPECT_EQ(before, BST_CHECKED);
  EXPECT_EQ(after, BST_UNCHECKED);
  EXPECT_EQ(sink.notifications,
            (std::vector<Notification>{{IDC_CHECK_LAND, BN_CLICKED}, {IDC_PASTE, BN_CLICKED}}));
}

// Keys go through the dialog manager of the modal loop, as a user's keys do.
struct KeyCase {
  const char* name;
  int focus;  // the control given the focus, or 0 for the focus as start-up left it
  ::WPARAM key;
  Notification expected;
};

class DialogKeyboard : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DialogKeyboard, KeyGivesItsCommand) {
  const KeyCase& c = GetParam();
  ScriptedDialog sink;
  sink.Run(MainTemplate(), {
                               [&](::HWND dialog) {
                                 if (c.focus != 0) platform::SetFocus(Item(dialog, c.focus));
                                 sink.notifications.clear();
                                 PostMessageA(GetFocus(), WM_KEYDOWN, c.key, 0);
                                 PostMessageA(GetFocus(), WM_KEYUP, c.key,
                                              static_cast<::LPARAM>(0xC0000001u));
                               },
                           });
  ASSERT_FALSE(sink.notifications.empty());
  EXPECT_EQ(sink.notifications.front(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Win32Platform, DialogKeyboard,
    ::testing::Values(KeyCase{"EnterAfterStartUp", 0, VK_RETURN, {IDC_QUICK, BN_CLICKED}},
                      KeyCase{"EnterOnQuick", IDC_QUICK, VK_RETURN, {IDC_QUICK, BN_CLICKED}},
                      KeyCase{"EnterOnCopy", IDC_COPY, VK_RETURN, {IDC_COPY, BN_CLICKED}},
                      KeyCase{"EnterInAnEdit", IDC_LAND, VK_RETURN, {IDOK, BN_CLICKED}},
                      KeyCase{"EnterOnACheckBox", IDC_CHECK_LAND, VK_RETURN, {IDOK, BN_CLICKED}},
                      KeyCase{"EscapeInAnEdit", IDC_LAND, VK_ESCAPE, {IDCANCEL, BN_CLICKED}},
                      KeyCase{"EscapeOnAButton", IDC_PASTE, VK_ESCAPE, {IDCANCEL, BN_CLICKED}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Win32Platform, FirstTabStopHasTheFocusAfterStartUp) {
  ScriptedDialog sink;
  int focused = 0;
  sink.Run(MainTemplate(), {[&](::HWND) { focused = GetDlgCtrlID(GetFocus()); }});
  EXPECT_EQ(focused, IDC_QUICK);
}

TEST(Win32Platform, SystemMenuCloseIsCancel) {
  ScriptedDialog sink;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
                              sink.notifications.clear();
                              PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
                            },
                            [](::HWND) {}});  // the dialog manager posts IDCANCEL: one more turn of the loop
  EXPECT_EQ(sink.notifications, (std::vector<Notification>{{IDCANCEL, BN_CLICKED}}));
}

}  // namespace
}  // namespace qm::test
