// Start-up, Clear, ending the program and the frame: system menu, About box and the minimised icon.

#include <algorithm>
#include <vector>

#include "dialog/formatter_app.h"
#include "tests/dialog/formatter_fixture.h"

namespace qm::test {
namespace {

TEST_F(FormatterTest, StartsWithEveryBoxTickedHumanAndTheDefaults) {
  Run([](headless::Session& s) {
    EXPECT_EQ(s.ActiveTemplateId(), IDD_FORMATTER_DIALOG);
    for (int id = kFirstCheckId; id <= kLastCheckId; ++id) EXPECT_TRUE(s.IsChecked(id)) << "box " << id;
    ExpectClearState(s);
    EXPECT_EQ(s.FocusId(), IDC_QUICK);
    EXPECT_NE(s.Icon(true), nullptr);
    EXPECT_EQ(s.Icon(true), s.Icon(false));
  });
}

// The statistics labels each written, in Clear's order, by the program since `from`.
std::vector<int> LabelWrites(const headless::Session& s, std::size_t from) {
  const std::vector<int> labels = {IDC_DEFPOINTS, IDC_DEFACRE, IDC_OFFPOINTS, IDC_THIEFACRE,
                                   IDC_NWACRE,    IDC_WIZACRE, IDC_MILCOST};
  std::vector<int> written;
  for (std::size_t i = from; i < s.TextWrites().size(); ++i) {
    const int id = s.TextWrites()[i].controlId;
    if (std::find(labels.begin(), labels.end(), id) != labels.end()) written.push_back(id);
  }
  return written;
}

TEST_F(FormatterTest, NoLiveStatisticRunsDuringStartUpButEachDoesOnClear) {
  Run([](headless::Session& s) {
    // Start-up's Clear writes each label once, itself; a live handler would have written some before.
    const std::vector<int> clearOnly = {IDC_OFFPOINTS, IDC_DEFPOINTS, IDC_DEFACRE, IDC_NWACRE,
                                        IDC_THIEFACRE, IDC_WIZACRE,   IDC_MILCOST};
    EXPECT_EQ(LabelWrites(s, 0), clearOnly);
    // The user's Clear runs the handlers for every field it rewrites, then writes the defaults last.
    const std::size_t before = s.TextWrites().size();
    s.Click(IDC_CLEAR);
    const std::vector<int> userClear = LabelWrites(s, before);
    ASSERT_GT(userClear.size(), clearOnly.size());
    EXPECT_TRUE(std::equal(clearOnly.begin(), clearOnly.end(), userClear.end() - 7));
    ExpectClearState(s);
  });
}

TEST_F(FormatterTest, ClearRestoresTheDefaultsAndHumanButKeepsTheTicks) {
  Run([](headless::Session& s) {
    s.Choose(IDC_RACE, "Orc");
    s.Replace(IDC_ELITES, "10");
    s.Replace(IDC_LAND, "250");
    s.Replace(IDC_PROVINCE, "Elsewhere");
    s.Replace(IDC_BOATS, "7");
    s.Tick(IDC_CHECK_LAND, false);
    s.Tick(IDC_CHECK_OFFENSIVE, false);
    s.Click(IDC_CLEAR);
    ExpectClearState(s);
    for (int id = kFirstCheckId; id <= kLastCheckId; ++id) {
      EXPECT_EQ(s.IsChecked(id), id != IDC_CHECK_LAND && id != IDC_CHECK_OFFENSIVE) << "box " << id;
    }
    // Human's strengths are back although no race was chosen: an elite defends 4 and attacks 5.
    s.Replace(IDC_ELITES, "10");
    EXPECT_EQ(s.Text(IDC_DEFPOINTS), "40");
    EXPECT_EQ(s.Text(IDC_OFFPOINTS), "50");
  });
}

TEST_F(FormatterTest, EveryWayOfClosingEndsTheProgram) {
  const std::pair<const char*, headless::UserScript> ways[] = {
      {"Escape", [](headless::Session& s) { s.PressEscape(); }},
      {"close box", [](headless::Session& s) { s.CloseBox(); }},
      {"system menu Close", [](headless::Session& s) { s.ChooseSystemMenu("&Close"); }},
      {"Enter in an edit",
       [](headless::Session& s) {
         s.Focus(IDC_LAND);
         s.PressEnter();
       }},
  };
  for (const auto& [what, script] : ways) {
    SCOPED_TRACE(what);
    Run(script);
    ASSERT_FALSE(session.Modals().empty());
    EXPECT_FALSE(session.Modals().back().closedByScriptEnd);
  }
  EXPECT_EQ(session.Modals().size(), 4u);
  EXPECT_EQ(session.Modals()[3].result, IDOK);  // Enter outside a push button
  EXPECT_EQ(session.Modals()[0].result, IDCANCEL);
}

TEST_F(FormatterTest, EnterAfterStartUpRunsQuick) {
  // Quick has the focus; with nothing on the clipboard it reports that, and the dialog stays open.
  ExpectBox(IDOK, "No string found in clipboard", "ClipBoard Error", MB_ICONERROR);
  Run([](headless::Session& s) {
    s.PressEnter();
    EXPECT_EQ(s.ActiveTemplateId(), IDD_FORMATTER_DIALOG);
    s.PressEscape();
  });
}

TEST_F(FormatterTest, SystemMenuLosesSizeAndMaximizeAndGainsAbout) {
  Run([](headless::Session& s) {
    const std::vector<std::string> expected = {"&Restore", "&Move", "Mi&nimize",          "",
                                               "&Close",   "",      "&About Quillmark..."};
    EXPECT_EQ(s.SystemMenu(), expected);
    s.PressEscape();
  });
}

TEST_F(FormatterTest, AboutOpensTemplate100ModalOverTheDialog) {
  Run([](headless::Session& s) {
    const HWND main = s.ActiveDialog();
    s.OnNextModal([](headless::Session& about) {
      EXPECT_EQ(about.ActiveTemplateId(), IDD_ABOUTBOX);
      EXPECT_EQ(about.Caption(), "About Quillmark");
      about.PressEnter();  // its OK button is the default
    });
    s.ChooseSystemMenu("&About Quillmark...");
    ASSERT_EQ(s.Modals().size(), 1u);
    EXPECT_EQ(s.Modals()[0].templateId, IDD_ABOUTBOX);
    EXPECT_EQ(s.Modals()[0].owner, main);
    EXPECT_EQ(s.Modals()[0].result, IDOK);
    EXPECT_FALSE(s.Modals()[0].closedByScriptEnd);
    EXPECT_EQ(s.ActiveDialog(), main);
    s.PressEscape();
  });
}

TEST_F(FormatterTest, MinimisedDialogDrawsItsIconCentred) {
  Run([](headless::Session& s) {
    s.Paint();
    ASSERT_EQ(s.Paints().size(), 1u);
    EXPECT_EQ(s.Paints()[0].kind, headless::PaintRecord::Kind::DefaultPaint);

    s.Minimize();
    ASSERT_TRUE(s.IsIconic());
    s.Paint();
    // Each paint of the icon ends its paint context; one left open is a paint object lost per paint.
    EXPECT_EQ(s.OpenPaints(), 0);
    ASSERT_EQ(s.Paints().size(), 3u);
    EXPECT_EQ(s.Paints()[1].kind, headless::PaintRecord::Kind::EraseIconBackground);
    const headless::PaintRecord& icon = s.Paints()[2];
    EXPECT_EQ(icon.kind, headless::PaintRecord::Kind::DrawIcon);
    EXPECT_EQ(icon.icon, s.Icon(true));
    const RECT client = s.ClientRect();
    const int size = GetSystemMetrics(SM_CXICON);
    // Centred: the same space on both sides, the odd pixel going to the right and bottom.
    EXPECT_EQ(icon.x, (client.right - size + 1) / 2);
    EXPECT_EQ(icon.y, (client.bottom - size + 1) / 2);
    EXPECT_GT(icon.x, 0);
    EXPECT_GT(icon.y, 0);
    s.Restore();
    s.PressEscape();
  });
}

// The clipboard watcher's menu opens the formatter dialog, the main window while it is open, and the About
// box, each returning when its dialog ends; no program runs around them.
TEST(WatcherMenu, OpenShowsTheFormatterDialogAndAboutTheAboutBox) {
  headless::Session session;
  session.OnNextModal([](headless::Session& s) {
    EXPECT_EQ(s.ActiveTemplateId(), IDD_FORMATTER_DIALOG);
    ASSERT_NE(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(AfxGetMainWnd()->m_hWnd, s.ActiveDialog());
    ExpectClearState(s);
    s.PressEscape();
  });
  theApp.OpenFormatterDialog();
  ASSERT_EQ(session.Modals().size(), 1u);
  EXPECT_EQ(session.Modals()[0].templateId, IDD_FORMATTER_DIALOG);
  EXPECT_EQ(session.Modals()[0].result, IDCANCEL);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);

  session.OnNextModal([](headless::Session& s) {
    EXPECT_EQ(s.ActiveTemplateId(), IDD_ABOUTBOX);
    s.PressEnter();
  });
  theApp.OpenAboutBox();
  ASSERT_EQ(session.Modals().size(), 2u);
  EXPECT_EQ(session.Modals()[1].templateId, IDD_ABOUTBOX);
  EXPECT_EQ(session.Modals()[1].result, IDOK);
  EXPECT_EQ(session.PendingScripts(), 0u);
}

}  // namespace
}  // namespace qm::test
