// What the clipboard watcher does with each text that appears on the clipboard, in either mode, and with
// its own writes and Undo: on the headless clipboard, with Quick's preview as the headless message box.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "platform/headless/session.h"
#include "tests/support/report_texts.h"
#include "watch/clipboard_watcher.h"

namespace qm::test {
namespace {

// The platform's part: the session's clipboard and message boxes, and notifications kept as texts. Each
// write is announced to the watcher afterwards, as an X server announces a new clipboard owner, or (with
// announceTo) inside the write itself, as Qt announces its own.
class HeadlessHost : public watch::WatchHost {
 public:
  explicit HeadlessHost(headless::Session& session) : session_(session) {}

  std::string ClipboardText() override { return session_.clipboard().Text().value_or(""); }
  // With copiedFirst set, another program took the clipboard with that text just before the write, which
  // the system then refused (as an X server refuses a write older than the clipboard's last owner).
  bool PutOnClipboard(const std::string& text) override {
    if (copiedFirst.empty()) {
      session_.clipboard().Write(text);
    } else {
      session_.clipboard().SetText(copiedFirst);
      copiedFirst.clear();
    }
    if (announceTo != nullptr)
      announceTo->OnClipboardChanged();
    else
      ++unannounced;
    return ClipboardText() == text;
  }
  std::string ToOemCodePage(const std::string& ansi) override { return platform::AnsiToOem(ansi); }
  bool ConfirmPreview(const std::string& summary) override {
    ++previewsUp;
    mostPreviewsUp = std::max(mostPreviewsUp, previewsUp);
    const bool ok = platform::MessageBox(nullptr, summary, "QMK", MB_OKCANCEL) == IDOK;
    --previewsUp;
    return ok;
  }
  void NotifyReplaced(const std::string& province) override {
    notifications.push_back(watch::ReplacedMessage(province));
  }
  void NotifyError(const std::string& message) override { notifications.push_back("error: " + message); }

  std::vector<std::string> notifications;
  std::string copiedFirst;
  int unannounced = 0;
  int previewsUp = 0, mostPreviewsUp = 0;
  watch::ClipboardWatcher* announceTo = nullptr;

 private:
  headless::Session& session_;
};

// One watcher on one headless session, with the texts the tests copy.
struct Rig {
  // Another program copies the text; the watcher hears of it, and then of its own writes.
  void Copy(const std::string& text) {
    session.clipboard().SetText(text);
    Announce();
  }
  void Announce() {
    watcher.OnClipboardChanged();
    while (host.unannounced > 0) {
      --host.unannounced;
      watcher.OnClipboardChanged();
    }
  }

  headless::Session session;
  HeadlessHost host{session};
  watch::ClipboardWatcher watcher{host};
  const std::string report = HumanReport();
  const std::string summary = ReadData("human-report.summary.txt");
  const std::string replaced = "Summary of Ashenvale (4:12) is on the clipboard";
};

class WatcherTest : public ::testing::Test, protected Rig {};

struct Case {
  const char* name;
  std::string text;
  bool replace;
  int answer;  // the preview's answer, 0 when no preview may be shown
  std::string after;
  std::vector<std::string> notifications;
};

TEST(WatcherTable, EachKindOfTextInEitherMode) {
  const std::string report = HumanReport();
  const std::string summary = ReadData("human-report.summary.txt");
  const std::string replaced = "Summary of Ashenvale (4:12) is on the clipboard";
  const std::string nearReport = "The Province of\r\nRace\tHuman\r\nLand\t1,000 acres\r\n";
  const std::string prose = "Meet at the river crossing at dawn.\r\n";
  const std::string huge(5 << 20, 'x');
  const std::string error2 = "error: ERROR : Couldn't extract name/date from string!";
  const std::vector<Case> cases = {
      {"report, replace", report, true, 0, summary, {replaced}},
      {"report after a byte-order mark and blanks",
       "\xEF\xBB\xBF \r\n\t" + report,
       true,
       0,
       summary,
       {replaced}},
      {"report, preview confirmed", report, false, IDOK, summary, {}},
      {"report, preview cancelled", report, false, IDCANCEL, report, {}},
      {"near-report, replace", nearReport, true, 0, nearReport, {error2}},
      {"near-report, ask", nearReport, false, 0, nearReport, {error2}},
      {"summary", summary, true, 0, summary, {}},
      {"prose", prose, true, 0, prose, {}},
      {"lower-case opening", "the province of Ashenvale", true, 0, "the province of Ashenvale", {}},
      {"empty", "", true, 0, "", {}},
      {"5 MiB of text", huge, true, 0, huge, {}},
      {"5 MiB of text, ask", huge, false, 0, huge, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    headless::Session& caseSession = rig.session;
    HeadlessHost& caseHost = rig.host;
    watch::ClipboardWatcher& caseWatcher = rig.watcher;
    caseWatcher.SetReplaceWithoutAsking(c.replace);
    if (c.answer != 0) {
      caseSession.AnswerMessageBox(c.answer, [&](const headless::MessageBoxRecord& box) {
        EXPECT_EQ(box.text, summary);
        EXPECT_EQ(box.caption, "QMK");
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OKCANCEL));
      });
    }
    caseSession.clipboard().SetText(c.text);
    caseWatcher.OnClipboardChanged();
    // The watcher's own write is announced too, and a copy may be announced twice.
    caseWatcher.OnClipboardChanged();
    caseWatcher.OnClipboardChanged();
    // Compared as a flag: a failure would otherwise print 5 MiB.
    EXPECT_TRUE(caseSession.clipboard().Text().value_or("<none>") == c.after);
    EXPECT_EQ(caseSession.clipboard().WriteCount(), c.after == c.text ? 0 : 1);
    EXPECT_EQ(caseSession.MessageBoxes().size(), c.answer != 0 ? 1u : 0u);
    EXPECT_EQ(caseHost.notifications, c.notifications);
  }
}

class UndoTest : public WatcherTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UndoTest, PutsTheReportBackAndItIsNotActedOnUntilAnotherTextWasCopied) {
  if (GetParam()) host.announceTo = &watcher;
  watcher.SetReplaceWithoutAsking(true);
  Copy(report);
  ASSERT_EQ(session.clipboard().Text(), summary);
  ASSERT_TRUE(watcher.CanUndo());
  watcher.Undo();
  Announce();
  EXPECT_EQ(session.clipboard().Text(), report);
  EXPECT_FALSE(watcher.CanUndo());
  // The player copies the same report again: still the one they undid.
  Copy(report);
  EXPECT_EQ(session.clipboard().Text(), report);
  Copy("something else");
  Copy(report);
  EXPECT_EQ(session.clipboard().Text(), summary);
  EXPECT_EQ(host.notifications, (std::vector<std::string>{replaced, replaced}));
  EXPECT_EQ(session.clipboard().WriteCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Announced, UndoTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "InsideTheWrite" : "AfterTheWrite"; });

TEST_F(WatcherTest, UndoLeavesATextCopiedAfterTheSummary) {
  watcher.SetReplaceWithoutAsking(true);
  Copy(report);
  Copy("a newer text");
  EXPECT_FALSE(watcher.CanUndo());
  watcher.Undo();
  EXPECT_EQ(session.clipboard().Text(), "a newer text");
}

TEST_F(WatcherTest, PausedReadsNothingAndWhatWasCopiedMeanwhileIsNotActedOnAtResume) {
  watcher.SetReplaceWithoutAsking(true);
  watcher.SetPaused(true);
  Copy(report);
  EXPECT_EQ(session.clipboard().Text(), report);
  watcher.SetPaused(false);
  EXPECT_EQ(session.clipboard().Text(), report);
  Copy(report);
  EXPECT_EQ(session.clipboard().Text(), summary);
}

TEST_F(WatcherTest, ATextCopiedWhileThePreviewIsUpWinsOverTheConfirmedSummary) {
  const std::string other = OrcUnknownThievesReport();
  // The first preview is confirmed only after the player has copied another report meanwhile.
  session.AnswerMessageBox(IDOK, [&](const headless::MessageBoxRecord&) {
    session.clipboard().SetText(other);
    watcher.OnClipboardChanged();
  });
  session.AnswerMessageBox(IDCANCEL,
                           [&](const headless::MessageBoxRecord& box) { EXPECT_NE(box.text, summary); });
  Copy(report);
  EXPECT_EQ(session.MessageBoxes().size(), 2u);
  // The second preview came after the first, not inside it.
  EXPECT_EQ(host.mostPreviewsUp, 1);
  EXPECT_EQ(session.clipboard().Text(), other);
  EXPECT_EQ(session.clipboard().WriteCount(), 0);
}

// Another program takes the clipboard back just before the watcher's write, with a text of its own or with
// another report: nothing is announced or undone, and that text stays or is acted on in turn.
TEST_P(UndoTest, AWriteThatDidNotHoldIsNeitherAnnouncedNorUndone) {
  if (GetParam()) host.announceTo = &watcher;
  watcher.SetReplaceWithoutAsking(true);
  host.copiedFirst = "a newer text";
  Copy(report);
  EXPECT_EQ(session.clipboard().Text(), "a newer text");
  EXPECT_TRUE(host.notifications.empty());
  EXPECT_FALSE(watcher.CanUndo());
  watcher.Undo();
  EXPECT_EQ(session.clipboard().Text(), "a newer text");

  const std::string other = OrcUnknownThievesReport();
  host.copiedFirst = other;
  Copy(report);
  Announce();
  EXPECT_NE(session.clipboard().Text(), other);
  EXPECT_NE(session.clipboard().Text(), report);
  EXPECT_EQ(host.notifications.size(), 1u);
  ASSERT_TRUE(watcher.CanUndo());
  watcher.Undo();
  EXPECT_EQ(session.clipboard().Text(), other);
}

}  // namespace
}  // namespace qm::test
