// The application object, the entry point, command routing and the message map's order.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/session.h"
#include "tests/framework/test_dialog.h"

namespace qm::test {
namespace {

using headless::Session;

class CTestApp : public CWinApp {
 public:
  using CWinApp::CWinApp;

  BOOL InitInstance() override {
    Enable3dControlsStatic();
    CTestDlg dlg;
    m_pMainWnd = &dlg;
    result = dlg.DoModal();
    mainWndDuringRun = m_pMainWnd;
    return FALSE;
  }
  void OnHelpRequested() { ++helpRequests; }

  std::intptr_t result = 0;
  CWnd* mainWndDuringRun = nullptr;
  int helpRequests = 0;

 protected:
  const MessageMap& GetMessageMap() const override {
    static constexpr MessageEntry<CTestApp> kEntries[] = {
        {WM_COMMAND, {static_cast<int>(ID_HELP)}, BN_CLICKED, &CTestApp::OnHelpRequested},
    };
    static constexpr MessageMap kMap(kEntries);
    return kMap;
  }
};

TEST(Application, EntryPointRunsInitInstanceUnderThePlatformsName) {
  Session session;
  session.SetApplicationName("quillmark-test");
  CTestApp app;
  std::string captionSeen;
  session.AnswerMessageBox(IDOK, [&](const headless::MessageBoxRecord& box) { captionSeen = box.caption; });
  session.OnNextModal([&](Session&) {
    EXPECT_STREQ(app.m_pszAppName, "quillmark-test");
    EXPECT_EQ(AfxGetApp(), &app);
    ASSERT_NE(AfxGetMainWnd(), nullptr);
    AfxGetMainWnd()->MessageBox("no caption given");
  });
  EXPECT_EQ(AfxWinMain(), 0);
  EXPECT_EQ(app.result, IDCANCEL);
  EXPECT_EQ(captionSeen, "quillmark-test");
  EXPECT_EQ(app.m_pMainWnd, nullptr);  // the dialog is gone once InitInstance returns
}

// The main window is cleared both where its dialog goes away and where the entry point ends.
class CPlainMainWindowApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    m_pMainWnd = &window;
    return FALSE;
  }
  CWnd window;  // a main window that is no dialog, which outlives InitInstance
};

TEST(Application, NoMainWindowOutlivesItsDialogOrTheProgram) {
  Session session;
  session.OnNextModal([](Session&) {});
  session.OnNextModal([](Session&) {});
  {
    CWinApp app;
    {
      CTestDlg main;
      app.m_pMainWnd = &main;
      main.DoModal();
    }
    ASSERT_EQ(AfxGetMainWnd(), nullptr);
    // A dialog opened afterwards stands on its own rather than on the window of the dialog that went.
    CTestDlg later;
    later.DoModal();
    ASSERT_EQ(session.Modals().size(), 2u);
    EXPECT_EQ(session.Modals()[1].owner, nullptr);
  }
  CPlainMainWindowApp app;
  EXPECT_EQ(AfxWinMain(), 0);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST(Application, OneApplicationAtATimeAndNoneMeansExitStatusOne) {
  {
    CWinApp first("first");
    EXPECT_THROW(CWinApp second("second"), std::logic_error);
    EXPECT_STREQ(first.m_pszAppName, "first");
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(AfxWinMain(), 1);
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

TEST(Application, CommandsTheDialogDoesNotTakeGoToTheApplication) {
  Session session;
  CTestApp app;
  CTestDlg dlg;
  session.OnNextModal([&](Session&) {
    LRESULT result = 0;
    EXPECT_TRUE(dlg.OnMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_HELP, BN_CLICKED), 0, result));
    EXPECT_FALSE(dlg.OnMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(4321, BN_CLICKED), 0, result));
  });
  dlg.DoModal();
  EXPECT_EQ(app.helpRequests, 1);
}

// Records what the command line hands over, and ends with the exit status it is given.
class CArgumentsApp : public CWinApp, public CCommandLineInfo {
 public:
  BOOL InitInstance() override {
    ParseCommandLine(*this);
    if (exitStatus != 0) AfxPostQuitMessage(exitStatus);
    return FALSE;
  }
  void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override {
    seen.push_back(std::string(m_pszArgument) + " -> " + pszParam + (bFlag ? " flag" : "") +
                   (bLast ? " last" : ""));
  }

  int exitStatus = 0;
  std::vector<std::string> seen;
};

TEST(Application, TheCommandLineArrivesAsFlagsAndParametersAndTheExitStatusAsPosted) {
  Session session;
  CArgumentsApp app;
  app.exitStatus = 3;
  const char* const argv[] = {"quillmark", "--quick", "/help", "-x", "---odd", "-", "--", "/", "report.txt"};
  EXPECT_EQ(AfxWinMain(static_cast<int>(std::size(argv)), argv), 3);
  EXPECT_EQ(app.seen, (std::vector<std::string>{"--quick -> quick flag", "/help -> help flag", "-x -> x flag",
                                                "---odd -> -odd flag", "- -> -", "-- -> --", "/ -> /",
                                                "report.txt -> report.txt last"}));

  // A later run without arguments hands over none, and ends with 0 when no status is posted.
  app.exitStatus = 0;
  app.seen.clear();
  EXPECT_EQ(AfxWinMain(), 0);
  EXPECT_TRUE(app.seen.empty());
}

TEST(MessageMapOrder, TheFirstMatchingEntryWinsAndOneEntryServesSeveralControls) {
  Session session;
  CTestDlg dlg;
  session.OnNextModal([](Session& s) {
    s.Click(kOther);
    s.Click(kBoxB);
    s.Click(kBoxA);
  });
  dlg.DoModal();
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"other", "box", "box"}));
}

// A derived class's map is searched before its base's.
struct Counter : CCmdTarget {
  void First() { calls.push_back(1); }
  void Second() { calls.push_back(2); }
  std::vector<int> calls;
};
struct Base : Counter {
  const MessageMap& GetMessageMap() const override {
    static constexpr MessageEntry<Base> kEntries[] = {
        {WM_COMMAND, {7}, BN_CLICKED, &Base::Second},
        {WM_COMMAND, {8}, BN_CLICKED, &Base::Second},
    };
    static constexpr MessageMap kMap(kEntries);
    return kMap;
  }
};
struct Derived : Base {
  const MessageMap& GetMessageMap() const override {
    static constexpr MessageEntry<Derived> kEntries[] = {{WM_COMMAND, {7}, BN_CLICKED, &Derived::First}};
    static const MessageMap kMap(kEntries, &(Base::GetMessageMap()));
    return kMap;
  }
};

TEST(MessageMapOrder, DerivedEntriesComeBeforeTheBaseMap) {
  Derived target;
  EXPECT_TRUE(target.OnCmdMsg(7, BN_CLICKED));
  EXPECT_TRUE(target.OnCmdMsg(8, BN_CLICKED));
  EXPECT_FALSE(target.OnCmdMsg(8, EN_CHANGE));  // same control, other notification
  EXPECT_FALSE(target.OnCmdMsg(9, BN_CLICKED));
  EXPECT_EQ(target.calls, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace qm::test
