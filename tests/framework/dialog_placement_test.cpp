// Where the framework puts a modal dialog once it is initialised, on the headless platform's screen.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

#include "platform/headless/session.h"
#include "tests/framework/test_dialog.h"

namespace qm::test {
namespace {

using headless::Session;

// 150 x 65 pixels, placed by its template 15, 16 pixels from its owner's corner.
constexpr res::DialogTemplate kSmallTemplate = {
    901, "Small", 10, 10, 100, 40, "MS Sans Serif", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,   {}};

// A dialog of the small template that may move itself while it initialises.
class CSmallDlg : public CDialog {
 public:
  explicit CSmallDlg(CWnd* pParent) : CDialog(kSmallTemplate, pParent) {}
  BOOL OnInitDialog() override {
    const BOOL focusFirst = CDialog::OnInitDialog();
    if (moveTo) MoveWindow(moveTo->x, moveTo->y);
    return focusFirst;
  }
  struct Point {
    int x, y;
  };
  std::optional<Point> moveTo;
};

struct Corner {
  long left, top;
  bool operator==(const Corner&) const = default;
};

Corner CornerOf(const RECT& rect) {
  return {rect.left, rect.top};
}

void PrintTo(const Corner& corner, std::ostream* out) {
  *out << corner.left << ", " << corner.top;
}

constexpr RECT kWorkArea{100, 50, 1300, 950};  // away from the screen's corner, as with a panel on the left

// The test dialog (300 x 195 pixels) is top-level.
TEST(DialogPlacement, ATopLevelDialogIsCentredOnTheWorkArea) {
  struct Case {
    const char* name;
    RECT workArea;
    Corner expected;
  };
  const Case cases[] = {
      {"centred", kWorkArea, {550, 402}},
      {"larger than the work area: its corner at the area's", {20, 10, 220, 110}, {20, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    session.SetWorkArea(c.workArea);
    Corner shown{};
    session.OnNextModal([&](Session& s) { shown = CornerOf(s.WindowRect()); });
    CTestDlg dialog;
    dialog.DoModal();
    EXPECT_EQ(shown, c.expected);
  }
}

// The small dialog opens from the test dialog, which the user first moves or minimises.
TEST(DialogPlacement, AnOwnedDialogIsCentredOnItsOwner) {
  enum class Owner { Parent, MainWindow };
  struct Case {
    const char* name;
    Owner owner;
    std::function<void(Session&)> before;
    std::optional<CSmallDlg::Point> movesItself;
    Corner expected;
  };
  const Case cases[] = {
      {"on its parent", Owner::Parent, [](Session& s) { s.Drag(200, 100); }, {}, {275, 165}},
      {"without a parent, on the main window",
       Owner::MainWindow,
       [](Session& s) { s.Drag(200, 100); },
       {},
       {275, 165}},
      {"kept inside the work area", Owner::Parent, [](Session& s) { s.Drag(1200, 900); }, {}, {1150, 885}},
      {"on the work area while the owner is minimised",
       Owner::Parent,
       [](Session& s) {
         s.Drag(200, 100);
         s.Minimize();
       },
       {},
       {625, 467}},
      {"where it moved itself",
       Owner::Parent,
       [](Session& s) { s.Drag(200, 100); },
       CSmallDlg::Point{40, 60},
       {40, 60}},
      // Its template puts it at 215, 116 on the dragged owner; a move along one axis is a move too.
      {"where it moved itself, across only",
       Owner::Parent,
       [](Session& s) { s.Drag(200, 100); },
       CSmallDlg::Point{40, 116},
       {40, 116}},
      {"where it moved itself, down only",
       Owner::Parent,
       [](Session& s) { s.Drag(200, 100); },
       CSmallDlg::Point{215, 60},
       {215, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    session.SetWorkArea(kWorkArea);
    CWinApp app;
    CTestDlg mainDlg;
    app.m_pMainWnd = &mainDlg;
    mainDlg.onGo = [&](CTestDlg& outer) {
      CSmallDlg small(c.owner == Owner::Parent ? &outer : nullptr);
      small.moveTo = c.movesItself;
      small.DoModal();
    };
    Corner shown{};
    HWND owner = nullptr;
    session.OnNextModal([&](Session& s) {
      owner = s.ActiveDialog();
      c.before(s);
      s.Click(kGo);
    });
    session.OnNextModal([&](Session& s) { shown = CornerOf(s.WindowRect()); });
    mainDlg.DoModal();
    EXPECT_EQ(shown, c.expected);
    ASSERT_EQ(session.Modals().size(), 2u);
    EXPECT_EQ(session.Modals()[0].owner, owner);
  }
}

}  // namespace
}  // namespace qm::test
