// The window-system rules of framework/platform.h, driven as a user would on the headless platform. The
// rule tests carry the rules' names, as the Qt and Win32 suites do; the rest check the headless
// platform's own scripting and the framework's data exchange and nested dialogs.

#include <gtest/gtest.h>

#include "platform/headless/session.h"
#include "res/resource.h"
#include "res/templates.h"
#include "tests/framework/test_dialog.h"

namespace qm::test {
namespace {

using headless::Session;
using Log = std::vector<std::string>;

class WindowRules : public ::testing::Test {
 protected:
  // Runs the dialog with one user script and returns DoModal's result.
  std::intptr_t Run(std::function<void(Session&)> script) {
    // The script has to be queued first, as DoModal does not return until the dialog has closed.
    session.OnNextModal(std::move(script));
    return dialog.DoModal();
  }

  // One session and one dialog serve the whole test. Running the dialog again makes new controls,
  // but log, commands, the two tick members and the session's records carry over.
  Session session;
  CTestDlg dialog;
};

// Checks both that the notification comes at once and which controls send one. OnChangeEdit logs
// the text it reads from the edit, so the entry also proves that the new text was in place by
// then.
TEST_F(WindowRules, SetWindowTextNotifiesAnEditInsideTheCall) {
  using Commands = std::vector<std::pair<int, UINT>>;
  Run([&](Session&) {
    dialog.GetDlgItem(kEdit)->SetWindowText("abc");
    // The handler has already run when SetWindowText returns.
    EXPECT_EQ(dialog.log, Log{"change:abc"});
    dialog.GetDlgItem(kEdit)->SetWindowText("abc");
    EXPECT_EQ(dialog.log, (Log{"change:abc", "change:abc"})) << "also when the text stays the same";
    // A multi-line edit notifies as well: only real Win32 makes the exception.
    dialog.GetDlgItem(kHiddenEdit)->SetWindowText("line\r\n");
    // The message map has no entry for kHiddenEdit, so its notification shows in commands, filled
    // before dispatch, and not in log.
    const Commands edits = {{kEdit, EN_CHANGE}, {kEdit, EN_CHANGE}, {kHiddenEdit, EN_CHANGE}};
    EXPECT_EQ(dialog.commands, edits);
    dialog.GetDlgItem(kLabel)->SetWindowText("label text");
    dialog.GetDlgItem(kGo)->SetWindowText("&Went");
    dialog.GetDlgItem(kBoxA)->SetWindowText("box text");
    // Unchanged since the last check: the label, the button and the check box took their texts
    // without a notification.
    EXPECT_EQ(dialog.commands, edits);
    EXPECT_EQ(dialog.GetDlgItem(kLabel)->GetWindowText(), "label text");
    std::string caption;
    dialog.GetDlgItem(kBoxA)->GetWindowText(caption);
    EXPECT_EQ(caption, "box text");
  });
}

TEST_F(WindowRules, EveryUserEditNotifies) {
  Run([&](Session& s) {
    s.Type(kEdit, "12");
    s.Backspace(kEdit);
    s.Replace(kEdit, "xyz");
    s.Replace(kEdit, "");
    // Typing notifies once a character, so "12" gives two entries, while Replace counts as a
    // single edit whatever its length.
    EXPECT_EQ(dialog.log, (Log{"change:1", "change:12", "change:1", "change:xyz", "change:"}));
  });
}

TEST_F(WindowRules, ListSelectionFromCodeIsSilentAndTheUsersChoiceNotifies) {
  Run([&](Session& s) {
    CWnd* list = dialog.GetDlgItem(kList);
    EXPECT_EQ(s.Items(kList), (std::vector<std::string>{"One", "Two", "Three"}));
    // CB_ERR is -1, so no item is selected when the dialog opens.
    EXPECT_EQ(list->SendMessage(CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(list->SendMessage(CB_SETCURSEL, 2), 2);
    EXPECT_TRUE(dialog.commands.empty());
    EXPECT_EQ(list->GetWindowText(), "Three");
    s.Choose(kList, "Two");
    s.Choose(kList, 1);
    // Choosing by text and then by index picks the same item twice, and the second choice notifies
    // although nothing changes.
    EXPECT_EQ(dialog.log, (Log{"select:1", "select:1"}));
    EXPECT_EQ(list->SendMessage(CB_SETCURSEL, 7), CB_ERR);  // out of range clears the selection
    EXPECT_EQ(s.Selection(kList), -1);
  });
}

TEST_F(WindowRules, ClicksNotifyAndAutoCheckBoxesToggle) {
  Run([&](Session& s) {
    s.Click(kGo);
    s.Click(kBoxA);
    EXPECT_TRUE(s.IsChecked(kBoxA));
    s.Click(kBoxA);
    EXPECT_FALSE(s.IsChecked(kBoxA));
    s.Tick(kBoxB);
    s.Tick(kBoxB);  // already ticked: no click
    // Two of the box entries are the clicks on kBoxA, the third is the first Tick of kBoxB.
    EXPECT_EQ(dialog.log, (Log{"go", "go-end", "box", "box", "box"}));
    // Ticks set from code send nothing.
    dialog.GetDlgItem(kBoxA)->SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_TRUE(s.IsChecked(kBoxA));
    EXPECT_EQ(dialog.commands.size(), 4u);  // the four clicks only
  });
}

TEST_F(WindowRules, EnterClicksTheFocusedPushButtonAndIsOkElsewhere) {
  // Run is evaluated first, so the expectations inside the script are checked before its result is
  // compared with IDOK.
  EXPECT_EQ(Run([&](Session& s) {
              EXPECT_EQ(s.FocusId(), kGo);  // the first tab stop after WM_INITDIALOG
              s.PressEnter();
              EXPECT_EQ(dialog.log, (Log{"go", "go-end"}));
              // A failed assertion leaves just the script, not the test. The dialog is then
              // cancelled and the comparison with IDOK fails as well.
              ASSERT_NE(s.ActiveDialog(), nullptr);
              s.Tick(kBoxB);
              // Moves the focus off the controls used so far, since Enter on kGo would click it
              // again.
              s.Focus(kEdit);
              s.PressEnter();
              EXPECT_EQ(s.ActiveDialog(), nullptr);
            }),
            IDOK);
  // IDOK read the ticks into the members first.
  EXPECT_FALSE(dialog.m_bBoxA);
  EXPECT_TRUE(dialog.m_bBoxB);

  // On a check box Enter is IDOK too.
  EXPECT_EQ(Run([](Session& s) {
              s.Click(kBoxA);  // the click gives the box the focus
              s.PressEnter();
            }),
            IDOK);
  // The member was FALSE when this second run began, so the box started clear, the click ticked it
  // and IDOK read it back.
  EXPECT_TRUE(dialog.m_bBoxA);
}

// None of the three reads the controls into the members.
TEST_F(WindowRules, EscapeCloseBoxAndSystemMenuCloseCancel) {
  const std::vector<std::pair<const char*, std::function<void(Session&)>>> ways = {
      {"Escape", [](Session& s) { s.PressEscape(); }},
      {"close box", [](Session& s) { s.CloseBox(); }},
      {"system menu", [](Session& s) { s.ChooseSystemMenu("&Close"); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.first);
    const auto& close = way.second;
    // Opening the dialog writes the member into the box. It has to be FALSE so that Tick really
    // changes something that a wrong read would bring back.
    dialog.m_bBoxA = FALSE;
    EXPECT_EQ(Run([&](Session& s) {
                s.Tick(kBoxA);
                close(s);
                EXPECT_EQ(s.ActiveDialog(), nullptr);
              }),
              IDCANCEL);
    EXPECT_FALSE(dialog.m_bBoxA);
    // A script that merely ends gives IDCANCEL too; this flag shows that the tried way closed the
    // dialog.
    EXPECT_FALSE(session.Modals().back().closedByScriptEnd);
  }
}

TEST_F(WindowRules, MessageBoxIsModalAndReturnsTheButtonPressed) {
  session.SetApplicationName("Quillmark");
  // Answers are queued before the dialog runs, because MessageBox returns only once it has one.
  // They are used in order: IDCANCEL for the first box, IDOK for the second.
  session.AnswerMessageBox(IDCANCEL, [&](const headless::MessageBoxRecord& box) {
    EXPECT_EQ(box.caption, "Quillmark");
    EXPECT_EQ(box.owner, dialog.m_hWnd);
  });
  session.AnswerMessageBox(IDOK);
  Run([&](Session&) {
    EXPECT_EQ(dialog.MessageBox("Sure?", "", MB_OKCANCEL), IDCANCEL);
    // MB_ICONERROR sets an icon and no buttons, which leaves the box with OK alone.
    EXPECT_EQ(dialog.MessageBox("Broken", "Some Error", MB_ICONERROR), IDOK);
  });
  ASSERT_EQ(session.MessageBoxes().size(), 2u);
  const headless::MessageBoxRecord& error = session.MessageBoxes()[1];
  EXPECT_EQ(error.text, "Broken");
  EXPECT_EQ(error.caption, "Some Error");
  EXPECT_EQ(error.type, MB_ICONERROR);
}

// Ends all its lines with a line feed, the last one too, so a note on lines left out can follow
// Lines(60) directly.
std::string Lines(int count, const std::string& line = "line") {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

TEST_F(WindowRules, MessageBoxShowsAnyTextAtOnce) {
  // "Leader : " has 9 characters, which with 991 more makes exactly the longest line shown uncut.
  const std::string leader = "Leader : " + std::string(991, 'N');  // 1,000 characters
  // The limits are 1,000 characters a line and 60 lines. A line of 1,002 keeps its first 1,000
  // followed by the byte \x85, and its line end stays. Of 1,000 lines the first 60 are shown and
  // the other 940 are counted in a closing note.
  const struct {
    const char* name;
    std::string text, shown;
  } cases[] = {
      {"a summary as it is", "Leader : Aldric\nLand : 1 Acres\n", "Leader : Aldric\nLand : 1 Acres\n"},
      {"a line of 1,000 as it is", leader + "\n", leader + "\n"},
      {"a longer line cut, its line end kept", leader + "NN\r\nLand\n", leader + "\x85\r\nLand\n"},
      {"a last line of megabytes, no line end", "A\n" + std::string(5 << 20, 'x'),
       "A\n" + std::string(1000, 'x') + "\x85"},
      {"60 lines as they are", Lines(60), Lines(60)},
      {"61 lines", Lines(61), Lines(60) + "(1 more line not shown)"},
      {"lines of megabytes", Lines(1000, std::string(1001, 'y')),
       Lines(60, std::string(1000, 'y') + "\x85") + "(940 more lines not shown)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session.AnswerMessageBox(IDCANCEL);
    // Starts at a value that is no button, so the check below cannot pass unless MessageBox
    // returned.
    int answer = 0;
    Run([&](Session&) { answer = dialog.MessageBox(c.text.c_str(), "QMK", MB_OKCANCEL); });
    EXPECT_EQ(answer, IDCANCEL);
    const headless::MessageBoxRecord& box = session.MessageBoxes().back();
    // Compared inside EXPECT_TRUE because a failing EXPECT_EQ would print megabytes; the next
    // check prints the first 200 characters for the same reason.
    EXPECT_TRUE(box.text == c.text) << "the program's text stays whole";
    EXPECT_TRUE(box.shownText == c.shown) << box.shownText.substr(0, 200);
  }
}

// The About box has no minimise box; the test dialog has one.
TEST_F(WindowRules, WindowMenuOffersWhatTheStylesAllow) {
  using Items = std::vector<std::string>;
  const Items standard = {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "", "&Close"};
  CDialog about(res::FindDialogTemplate(IDD_ABOUTBOX));
  // Run is tied to the test dialog, so the About box gets its script from the session directly.
  session.OnNextModal([&](Session& s) {
    EXPECT_EQ(s.SystemMenu(), standard);
    // SystemMenu lists the items that exist, OfferedSystemMenu those a user can pick now. Neither
    // template has a sizing border or a maximise box, so "&Size" and "Ma&ximize" are missing from
    // both offers.
    EXPECT_EQ(s.OfferedSystemMenu(), (Items{"&Move", "&Close"}));
    EXPECT_THROW(s.ChooseSystemMenu("Mi&nimize"), headless::ScriptError);
    EXPECT_FALSE(s.IsIconic());
  });
  about.DoModal();
  Run([&](Session& s) {
    EXPECT_EQ(s.SystemMenu(), standard);
    EXPECT_EQ(s.OfferedSystemMenu(), (Items{"&Move", "Mi&nimize", "&Close"}));
    s.Minimize();
    // Once minimised, the window offers Restore in place of Minimise.
    EXPECT_EQ(s.OfferedSystemMenu(), (Items{"&Restore", "&Move", "&Close"}));
    s.Restore();
    EXPECT_THROW(s.Restore(), headless::ScriptError) << "only a minimised window restores";
  });
}

TEST_F(WindowRules, UnforeseenBoxesAndDialogsFailTheTestLoudly) {
  // A box nobody answers.
  EXPECT_THROW(Run([&](Session&) { dialog.MessageBox("surprise"); }), headless::ScriptError);
  // An answer the box has no button for.
  session.AnswerMessageBox(IDCANCEL);
  // The default box has an OK button alone, so the queued IDCANCEL cannot be pressed.
  EXPECT_THROW(Run([&](Session&) { dialog.MessageBox("only OK"); }), headless::ScriptError);
  // A dialog without a script, and a user who reaches for a hidden control.
  EXPECT_THROW(dialog.DoModal(), headless::ScriptError);
  // The edit lacks WS_VISIBLE: code may set its text, but a scripted user cannot type into it.
  EXPECT_THROW(Run([](Session& s) { s.Type(kHiddenEdit, "x"); }), headless::ScriptError);
  // The error passes out through DoModal, and no dialog may stay behind as the active one.
  EXPECT_EQ(session.ActiveDialog(), nullptr);
}

TEST_F(WindowRules, AScriptThatEndsWithTheDialogOpenCancelsIt) {
  EXPECT_EQ(Run([](Session&) {}), IDCANCEL);
  // The flag tells this forced cancel from one the script asked for.
  EXPECT_TRUE(session.Modals().back().closedByScriptEnd);
}

// Pastes into the multi-line edit with the clipboard in different states. Where there is no text
// to be had, the paste leaves the edit as it was and raises no error.
TEST_F(WindowRules, PasteInsertsTheClipboardTextOrNothing) {
  struct Case {
    const char* name;
    std::function<void(headless::Clipboard&)> setUp;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"text of several lines", [](auto& c) { c.SetText("  line 1\r\nline 2\r\n"); },
       "  line 1\r\nline 2\r\n"},
      {"empty text", [](auto& c) { c.SetText(""); }, ""},
      {"nothing", [](auto& c) { c.Empty(); }, ""},
      {"a picture", [](auto& c) { c.SetPicture(); }, ""},
      {"held by another program",
       [](auto& c) {
         c.SetText("locked away");
         c.SetHeldByOtherProgram(true);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The session outlives the cases, so a hold set by one would otherwise carry over into the
    // next.
    session.clipboard().SetHeldByOtherProgram(false);
    c.setUp(session.clipboard());
    Run([&](Session&) {
      CWnd* edit = dialog.GetDlgItem(kHiddenEdit);
      // Clears the edit first, so that what it holds afterwards is the pasted text alone.
      edit->SetWindowText("");
      edit->SendMessage(WM_PASTE);
      EXPECT_EQ(edit->GetWindowText(), c.expected);
    });
  }
}

TEST_F(WindowRules, CopyPutsTheSelectionOnTheClipboard) {
  session.clipboard().SetText("before");
  Run([&](Session&) {
    CWnd* edit = dialog.GetDlgItem(kHiddenEdit);
    edit->SetWindowText("summary\nline two\n");
    edit->SendMessage(WM_COPY);  // nothing selected after SetWindowText
    EXPECT_EQ(session.clipboard().Text(), "before");
    // The range from 0 to -1 selects the whole text.
    edit->SendMessage(EM_SETSEL, 0, -1);
    session.clipboard().SetHeldByOtherProgram(true);
    edit->SendMessage(WM_COPY);
    // A copy while another program holds the clipboard changes nothing, and the same copy works
    // once it is released.
    EXPECT_EQ(session.clipboard().Text(), "before");
    session.clipboard().SetHeldByOtherProgram(false);
    edit->SendMessage(WM_COPY);
    EXPECT_EQ(session.clipboard().Text(), "summary\nline two\n");
    // A read after the write sees the clipboard, not what the edit still holds.
    session.clipboard().SetText("from another program");
    edit->SetWindowText("");
    edit->SendMessage(WM_PASTE);
    EXPECT_EQ(edit->GetWindowText(), "from another program");
  });
  // Three copies were sent and one wrote: the first had no selection, the second met a held
  // clipboard. The texts the test puts there itself are not counted.
  EXPECT_EQ(session.clipboard().WriteCount(), 1);
}

TEST_F(WindowRules, NotificationsSentInsideAHandlerRunNestedInIt) {
  dialog.onGo = [](CTestDlg& d) { d.GetDlgItem(kEdit)->SetWindowText("nested"); };
  Run([](Session& s) { s.Click(kGo); });
  // The change is logged between the two entries of OnGo, so the edit's handler ran to its end
  // before SetWindowText returned. A notification queued for later would come after "go-end".
  EXPECT_EQ(dialog.log, (Log{"go", "change:nested", "go-end"}));
}

// On a button or check box a plain letter is enough and its case does not matter. In an edit the
// letter is typed, and the mnemonic needs Alt.
TEST_F(WindowRules, PlainLetterOnAButtonOrCheckBoxIsItsMnemonic) {
  struct Case {
    const char* name;
    int focus;  // 0: as start-up left it, on Go
    std::function<void(Session&)> press;
    Log log;
    int focusAfter;
  };
  const Case cases[] = {
      {"o on Go", 0, [](Session& s) { s.PressLetter('o'); }, {"other"}, kOther},
      {"capital G on a check box", kBoxA, [](Session& s) { s.PressLetter('G'); }, {"go", "go-end"}, kGo},
      {"b ticks its check box", kOther, [](Session& s) { s.PressLetter('b'); }, {"box"}, kBoxB},
      {"a letter no caption marks", kGo, [](Session& s) { s.PressLetter('z'); }, {}, kGo},
      {"Alt+O from the edit", kEdit, [](Session& s) { s.PressAlt('o'); }, {"other"}, kOther},
      {"o in the edit is typed", kEdit, [](Session& s) { s.PressLetter('o'); }, {"change:o"}, kEdit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog.log.clear();
    // The box must open clear, or pressing b would untick it and the last check below would fail.
    dialog.m_bBoxB = FALSE;
    Run([&](Session& s) {
      if (c.focus != 0) s.Focus(c.focus);
      c.press(s);
      EXPECT_EQ(dialog.log, c.log);
      EXPECT_EQ(s.FocusId(), c.focusAfter);
      // True for one case alone, the one that ends on kBoxB; in the others the box has to stay
      // clear.
      EXPECT_EQ(s.IsChecked(kBoxB), c.focusAfter == kBoxB);
    });
  }
}

TEST_F(WindowRules, DataExchangeMovesTicksBothWays) {
  dialog.m_bBoxA = TRUE;
  Run([&](Session& s) {
    // CDialog::OnInitDialog wrote the members into the boxes.
    EXPECT_TRUE(s.IsChecked(kBoxA));
    EXPECT_FALSE(s.IsChecked(kBoxB));
    s.Click(kBoxA);
    s.Click(kBoxB);
    // TRUE reads the boxes into the members, FALSE below writes the members into the boxes.
    dialog.UpdateData(TRUE);
    EXPECT_FALSE(dialog.m_bBoxA);
    EXPECT_TRUE(dialog.m_bBoxB);
    // Both members are set to the opposite of what the boxes show, so the write has to change
    // both.
    dialog.m_bBoxA = TRUE;
    dialog.m_bBoxB = FALSE;
    dialog.UpdateData(FALSE);
    EXPECT_TRUE(s.IsChecked(kBoxA));
    EXPECT_FALSE(s.IsChecked(kBoxB));
  });
}

TEST_F(WindowRules, NestedModalDialogsAreOwnedAndScriptedInTheOrderTheyOpen) {
  // The inner dialog runs its own modal loop inside the outer one's handler, so OnGo does not go
  // on until it has closed.
  dialog.onGo = [](CTestDlg& outer) {
    CTestDlg inner(&outer);
    outer.log.push_back("inner:" + std::to_string(inner.DoModal()));
  };
  // Scripts are used in the order the dialogs open: this one goes to the outer dialog, the next to
  // the inner one.
  session.OnNextModal([](Session& s) {
    EXPECT_EQ(s.Caption(), "Test dialog");
    s.Click(kGo);
  });
  session.OnNextModal([&](Session& s) {
    EXPECT_NE(s.ActiveDialog(), dialog.m_hWnd);  // the inner dialog takes the input
    s.PressEnter();                              // its own Go button has the focus
    // Closes the inner dialog with IDCANCEL, which is the 2 in the outer log. The outer dialog is
    // cancelled when its own script ends.
    s.PressEscape();
  });
  dialog.DoModal();
  // The inner dialog's "go" and "go-end" are in its own log, which is gone with it, and so do not
  // appear here.
  EXPECT_EQ(dialog.log, (Log{"go", "inner:2", "go-end"}));
  ASSERT_EQ(session.Modals().size(), 2u);
  // Records come as the dialogs close: the inner one, owned by the outer, then the top-level outer one.
  EXPECT_NE(session.Modals()[0].owner, nullptr);
  EXPECT_EQ(session.Modals()[1].owner, nullptr);
}

}  // namespace
}  // namespace qm::test
