// `quillmark --watch` on a real X server with the real clipboard (xclip as the other program), a real tray
// host (trayer) and a notification service on a private session bus: what it does with each copied text,
// its preview, Undo, and the one watcher of a display.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <stdexcept>

#include "tests/qt/gui_script.h"
#include "tests/qt/notification_service.h"
#include "tests/qt/program_files.h"
#include "tests/qt/running_program.h"
#include "tests/qt/sway.h"
#include "tests/qt/wayland_clipboard.h"
#include "tests/qt/weston.h"
#include "tests/qt/x_clipboard.h"

namespace qm::test {
namespace {

// The desktop's notification area: trayer, owner of the X tray selection once it is up.
class TrayHost {
 public:
  TrayHost() {
    process_.start(QStringLiteral("trayer"), {"--edge", "top", "--align", "right", "--widthtype", "pixel",
                                              "--width", "64", "--height", "24", "--SetDockType", "false"});
    if (!WaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }))
      throw std::runtime_error("trayer did not start");
  }
  ~TrayHost() {
    process_.kill();
    process_.waitForFinished(5000);
  }

 private:
  QProcess process_;
};

// The watcher as a separate process, with a settings folder of its own.
class Watcher {
 public:
  // The display as the test's own unless it is written another way.
  Watcher(const QString& configHome, const QString& busAddress, const QStringList& arguments = {"--watch"},
          const QString& display = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
    process_.setProcessEnvironment(environment);
    process_.start(kProgram, arguments);
    if (!process_.waitForStarted(5000)) throw std::runtime_error("quillmark --watch did not start");
  }
  // Ended as the session ends it: SIGTERM, and a second one for a watcher still serving its summary.
  ~Watcher() {
    for (int signal = 0; signal < 2 && process_.state() != QProcess::NotRunning; ++signal) {
      process_.terminate();
      process_.waitForFinished(2000);
    }
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(5000);
  }

  std::optional<int> WaitForExit(int milliseconds = 10000) {
    if (!WaitFor([this] { return process_.state() == QProcess::NotRunning; }, milliseconds)) return {};
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }
  bool IsRunning() const { return process_.state() != QProcess::NotRunning; }
  QString Errors() {
    errors_ += QString::fromUtf8(process_.readAllStandardError());
    return errors_;
  }
  void Terminate() { process_.terminate(); }

 private:
  QProcess process_;
  QString errors_;
};

// Another program copies the text and does not wait to see it there: the watcher may replace it at once.
void Copy(const QByteArray& utf8) {
  if (RunProcess("xclip", {"-selection", "clipboard", "-i"}, utf8, false).exitCode != 0)
    throw std::runtime_error("xclip could not take the clipboard");
}

bool ClipboardBecomes(const QByteArray& utf8) {
  return WaitFor([&utf8] { return ClipboardText() == utf8; });
}

// The texts stay as the other program copied them: they are compared after a wait long enough for the
// watcher to have answered a report.
void ExpectLeftAlone(const QByteArray& utf8) {
  PutClipboardText(utf8);
  QTest::qWait(500);
  EXPECT_EQ(ClipboardText(), utf8);
}

// The watcher's shown windows, with their places on the screen and their names: its icon in the tray and
// its menu while it is open (both named after the program), and its dialogs.
struct ShownWindow {
  QRect place;
  QString name;
};

QList<ShownWindow> ProgramWindows() {
  const QString ids = QString::fromUtf8(
      RunProcess("xdotool", {"search", "--onlyvisible", "--classname", "^quillmark$"}).output);
  static const QRegularExpression number(QStringLiteral("(X|Y|Width|Height):\\s+(-?\\d+)"));
  static const QRegularExpression name(QStringLiteral("Window id: \\S+ \"(.*)\""));
  QList<ShownWindow> windows;
  for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString info = QString::fromUtf8(RunProcess("xwininfo", {"-id", id}).output);
    QMap<QString, int> values;
    for (const QRegularExpressionMatch& match : number.globalMatch(info))
      if (!values.contains(match.captured(1))) values[match.captured(1)] = match.captured(2).toInt();
    if (values["Width"] > 1)
      windows.append(
          {QRect(values["X"], values["Y"], values["Width"], values["Height"]), name.match(info).captured(1)});
  }
  return windows;
}

// The icon is the program's small window, the menu its large one of the same name.
std::optional<QRect> ShownIcon() {
  for (const ShownWindow& window : ProgramWindows())
    if (window.name == "quillmark" && window.place.height() <= 32) return window.place;
  return {};
}
bool MenuShown() {
  for (const ShownWindow& window : ProgramWindows())
    if (window.name == "quillmark" && window.place.height() > 32) return true;
  return false;
}

// A right click on the icon in the tray, then the keys in the menu it opens.
void ChooseFromTrayMenu(const QStringList& keys) {
  SCOPED_TRACE(keys.join(" ").toStdString());
  std::optional<QRect> icon;
  ASSERT_TRUE(WaitFor([&icon] { return !MenuShown() && (icon = ShownIcon()).has_value(); }));
  // Not as quick as a double click after the last click, which opens no menu.
  QTest::qWait(QApplication::doubleClickInterval() + 100);
  const QPoint at = icon->center();
  RunProcess("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "3"});
  ASSERT_TRUE(WaitFor(MenuShown));
  RunProcess("xdotool", QStringList{"key"} + keys);
  ASSERT_TRUE(WaitFor([] { return !MenuShown(); }));
}

class WatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config.isValid());
    EmptyClipboard();
  }
  void ReplaceWithoutAsking() {
    QDir().mkpath(config.filePath("quillmark"));
    QFile settings(config.filePath("quillmark/quillmark.conf"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[watch]\nreplaceWithoutAsking=true\n");
  }
  // Until the watcher has asked the service what it shows, it is not yet watching.
  void WaitUntilWatching(Watcher&) {
    ASSERT_TRUE(WaitFor([this] { return service.capabilityQueries > 0; }));
  }

  QTemporaryDir config;
  SessionBus bus;
  NotificationService service{bus};
  const QByteArray report = ExampleReport();
  const QByteArray summary = QuickFilterOutput();
};

TEST_F(WatchTest, ReplacesAReportAtOnceLeavesOtherTextsAndUndoes) {
  ReplaceWithoutAsking();
  TrayHost tray;
  Watcher watcher(config.path(), bus.Address());
  WaitUntilWatching(watcher);

  ExpectLeftAlone("Meet at the river crossing at dawn.\n");
  ExpectLeftAlone(QByteArray("March 3, YR2\nProvince : Ashenvale (4:12)\n"));
  // Larger than one X request; a text of megabytes is the headless tests', since xclip stalls when two
  // programs (the watcher and this test) read such a text from it at once.
  ExpectLeftAlone(QByteArray(1 << 16, 'x'));
  // A text that begins as a report and is none: one notification with the parser's message.
  const QByteArray nearReport = "The Province of\nRace\tHuman\n";
  ExpectLeftAlone(nearReport);
  ASSERT_TRUE(WaitFor([this] { return !service.shown.empty(); }));
  EXPECT_EQ(service.shown.back().summary, "Veloria Util Error");
  EXPECT_EQ(service.shown.back().body, "ERROR : Couldn't extract name/date from string!");
  EXPECT_TRUE(service.shown.back().actions.isEmpty());

  Copy(report);
  ASSERT_TRUE(ClipboardBecomes(summary)) << ClipboardString();
  ASSERT_TRUE(WaitFor([this] { return service.shown.size() == 2; }));
  const ShownNotification replaced = service.shown.back();
  EXPECT_EQ(replaced.summary, "Summary of Ashenvale (4:12) is on the clipboard");
  EXPECT_EQ(replaced.actions, (QStringList{"undo", "Undo"}));

  service.Press(replaced.id, "undo");
  ASSERT_TRUE(ClipboardBecomes(report)) << ClipboardString();
  // The report put back stays, also when it is copied once more, until another text has been copied.
  QTest::qWait(500);
  Copy(report);
  QTest::qWait(500);
  EXPECT_EQ(ClipboardText(), report);
  PutClipboardText("something else");
  Copy(report);
  EXPECT_TRUE(ClipboardBecomes(summary)) << ClipboardString();

  EXPECT_FALSE(watcher.Errors().contains("notification area")) << watcher.Errors().toStdString();
  EXPECT_EQ(service.shown.size(), 3u);
}

// The copier serves the report and then copies a newer text over it, from at once to 1.9 ms later: the
// watcher's write comes first and holds until the newer text, or it is refused. A notification only for a
// summary that was on the clipboard, and Undo never takes the newer text away. (The X server's clock counts
// milliseconds, so a write in the newer text's millisecond is taken as later: the summary replaces it.)
TEST_F(WatchTest, ACopyRightAfterAReportStaysAndIsNeitherAnnouncedNorUndone) {
  ReplaceWithoutAsking();
  TrayHost tray;
  Watcher watcher(config.path(), bus.Address());
  WaitUntilWatching(watcher);
  int refused = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const QByteArray newer = "A newer copy, number " + QByteArray::number(round) + "\n";
    const std::size_t shown = service.shown.size();
    QProcess copier;
    copier.start(QStringLiteral(QM_QUICK_COPIER),
                 {kExample, QString::fromUtf8(newer), QString::number(round * 100)});
    QByteArray said;
    ASSERT_TRUE(WaitFor([&] {
      said += copier.readAllStandardOutput();
      return said.contains("taken-back");
    })) << said.toStdString();
    // The watcher's answer to the newer text, and any notification of the report, have come by then.
    QTest::qWait(200);
    said += copier.readAllStandardOutput();
    // A write that came first is announced at once, unless the newer text came before its read-back; on a
    // slow machine the notification is waited for, so that it is not taken for the next round's.
    if (said.contains("held")) WaitFor([&] { return service.shown.size() > shown; }, 1000);
    const std::size_t notified = service.shown.size() - shown;
    if (!said.contains("held") && !said.contains("lost")) {
      ++refused;
      EXPECT_EQ(notified, 0u) << service.shown.back().summary.toStdString();
      EXPECT_EQ(ClipboardText(), newer);
    }
    EXPECT_LE(notified, 1u);
    if (notified > 0) {
      const bool newerStays = ClipboardText() == newer;
      service.Press(service.shown.back().id, "undo");
      QTest::qWait(200);
      if (newerStays) {
        EXPECT_EQ(ClipboardText(), newer);
      }
    }
    copier.kill();
    copier.waitForFinished(5000);
  }
  // At once is always before the watcher's write.
  EXPECT_GT(refused, 0);

  // Undo puts back the very bytes copied, a byte-order mark included.
  PutClipboardText("something else");
  const QByteArray marked = "\xEF\xBB\xBF" + report;
  Copy(marked);
  ASSERT_TRUE(ClipboardBecomes(summary)) << ClipboardString();
  ASSERT_TRUE(WaitFor([this] { return !service.shown.empty(); }));
  service.Press(service.shown.back().id, "undo");
  EXPECT_TRUE(ClipboardBecomes(marked)) << ClipboardString();
}

TEST_F(WatchTest, ByDefaultAReportShowsQuicksPreviewAndOkWritesTheSummary) {
  TrayHost tray;
  Watcher watcher(config.path(), bus.Address());
  WaitUntilWatching(watcher);
  PutClipboardText(report);
  const QByteArray box =
      RunProcess("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^QMK$"}, {}, true, 5000)
          .output.trimmed();
  ASSERT_FALSE(box.isEmpty());
  EXPECT_EQ(ClipboardText(), report);
  // The box takes the keyboard itself, as Quick's does.
  ASSERT_TRUE(WaitFor([&box] { return RunProcess("xdotool", {"getwindowfocus"}).output.trimmed() == box; }));
  RunProcess("xdotool", {"key", "Return"});
  EXPECT_TRUE(ClipboardBecomes(summary)) << ClipboardString();
  EXPECT_TRUE(service.shown.empty());

  // SIGTERM ends it; the summary it wrote is still served until another program takes the clipboard.
  watcher.Terminate();
  QTest::qWait(300);
  EXPECT_EQ(ClipboardText(), summary);
  PutClipboardText("another text");
  EXPECT_EQ(watcher.WaitForExit(), 0);
}

TEST_F(WatchTest, OneWatcherPerDisplayHoweverItIsWrittenAndQuitEndsIt) {
  TrayHost tray;
  const QString display = qEnvironmentVariable("DISPLAY");
  Watcher first(config.path(), bus.Address());
  WaitUntilWatching(first);
  for (const QString& spelling : {display, display + ".0", "unix" + display}) {
    SCOPED_TRACE(spelling.toStdString());
    Watcher second(config.path(), bus.Address(), {"--watch"}, spelling);
    EXPECT_EQ(second.WaitForExit(), 0);
    EXPECT_TRUE(second.Errors().contains("already watched")) << second.Errors().toStdString();
  }
  EXPECT_TRUE(first.IsRunning());

  Watcher quit(config.path(), bus.Address(), {"--watch", "--quit"}, display + ".0");
  EXPECT_EQ(quit.WaitForExit(), 0);
  EXPECT_EQ(first.WaitForExit(), 0);
  Watcher again(config.path(), bus.Address(), {"--watch", "--quit"});
  EXPECT_EQ(again.WaitForExit(), 1);
  EXPECT_TRUE(again.Errors().contains("no clipboard watcher runs")) << again.Errors().toStdString();
}

TEST_F(WatchTest, WithoutATrayHostOrNotificationServiceItSaysSoAndStillWatches) {
  ReplaceWithoutAsking();
  Watcher watcher(config.path(), QStringLiteral("unix:path=/nonexistent"));
  ASSERT_TRUE(WaitFor([&watcher] { return watcher.Errors().contains("no notification area"); }));
  EXPECT_TRUE(watcher.Errors().contains("--watch --quit")) << watcher.Errors().toStdString();
  Copy(report);
  EXPECT_TRUE(ClipboardBecomes(summary)) << ClipboardString();
  EXPECT_TRUE(WaitFor(
      [&watcher] { return watcher.Errors().contains("Summary of Ashenvale (4:12) is on the clipboard"); }));
  EXPECT_EQ(watcher.Errors().count("no notification area"), 1);
  Watcher quit(config.path(), bus.Address(), {"--watch", "--quit"});
  EXPECT_EQ(quit.WaitForExit(), 0);
  PutClipboardText("another text");
  EXPECT_EQ(watcher.WaitForExit(), 0);
}

// The menu's items, from the top: Replace without asking, Pause watching, Open Quillmark, Start with the
// desktop, About Quillmark, Quit.
TEST_F(WatchTest, TheTrayMenuTicksReplaceAndStartWithTheDesktopKeepsThemAndQuits) {
  TrayHost tray;
  const QString autostart = config.filePath("autostart/quillmark-watch.desktop");
  {
    Watcher watcher(config.path(), bus.Address());
    WaitUntilWatching(watcher);
    ChooseFromTrayMenu({"Down", "Return"});
    ChooseFromTrayMenu({"Down", "Down", "Down", "Down", "Return"});
    // The menu closes before its item's action has run.
    ASSERT_TRUE(WaitFor([&autostart] { return QFile::exists(autostart); }));
    QFile entry(autostart);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("\nExec=\"" + kProgram.toUtf8() + "\" --watch\n"));
    Copy(report);
    EXPECT_TRUE(ClipboardBecomes(summary)) << ClipboardString();
    ChooseFromTrayMenu({"Up", "Return"});
    PutClipboardText("another text");
    EXPECT_EQ(watcher.WaitForExit(), 0);
  }
  // The next watcher replaces without asking too, and unticking the start with the desktop removes it.
  service.capabilityQueries = 0;
  Watcher watcher(config.path(), bus.Address());
  WaitUntilWatching(watcher);
  Copy(report);
  EXPECT_TRUE(ClipboardBecomes(summary)) << ClipboardString();
  ChooseFromTrayMenu({"Down", "Down", "Down", "Down", "Return"});
  EXPECT_TRUE(WaitFor([&autostart] { return !QFile::exists(autostart); }));
  ChooseFromTrayMenu({"Up", "Return"});
  PutClipboardText("another text");
  EXPECT_EQ(watcher.WaitForExit(), 0);
}

TEST_F(WatchTest, OpenQuillmarkShowsTheDialogAndWatchingPausesWhileItIsOpen) {
  ReplaceWithoutAsking();
  TrayHost tray;
  Watcher watcher(config.path(), bus.Address());
  WaitUntilWatching(watcher);
  ChooseFromTrayMenu({"Down", "Down", "Down", "Return"});
  const QString dialog = "^" + QRegularExpression::escape(kMainDialogCaption) + "$";
  const QByteArray shown =
      RunProcess("xdotool", {"search", "--sync", "--onlyvisible", "--name", dialog}, {}, true, 5000)
          .output.trimmed();
  ASSERT_FALSE(shown.isEmpty());
  ExpectLeftAlone(report);
  // Escape ends the dialog, as it ends `quillmark`; the watcher goes on.
  ASSERT_TRUE(
      WaitFor([&shown] { return RunProcess("xdotool", {"getwindowfocus"}).output.trimmed() == shown; }));
  RunProcess("xdotool", {"key", "Escape"});
  ASSERT_TRUE(WaitFor([&dialog] {
    return RunProcess("xdotool", {"search", "--onlyvisible", "--name", dialog}).output.trimmed().isEmpty();
  }));
  EXPECT_TRUE(watcher.IsRunning());
  PutClipboardText("another text");
  Copy(report);
  EXPECT_TRUE(ClipboardBecomes(summary)) << ClipboardString();
}

TEST(WatchOnWayland, SaysThatWatchingIsNotAvailableAndEnds) {
  Weston weston;
  QProcess watcher;
  watcher.setProcessEnvironment(weston.ClientEnvironment());
  watcher.start(kProgram, {"--watch"});
  ASSERT_TRUE(watcher.waitForFinished(10000));
  EXPECT_EQ(watcher.exitCode(), 1);
  const QString errors = QString::fromUtf8(watcher.readAllStandardError());
  EXPECT_TRUE(errors.contains("watching the clipboard is not available on this Wayland desktop"))
      << errors.toStdString();
  EXPECT_TRUE(errors.contains("quillmark --quick")) << errors.toStdString();
}

// A wlroots compositor tells the watcher of the clipboard through its data control, focus or not.
TEST(WatchOnWayland, WithDataControlAReportBecomesItsSummaryOtherTextsStayAndUndoRestores) {
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  QDir().mkpath(config.filePath("quillmark"));
  QFile settings(config.filePath("quillmark/quillmark.conf"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("[watch]\nreplaceWithoutAsking=true\n");
  settings.close();
  SessionBus bus;
  NotificationService service{bus};

  Sway sway;
  const QProcessEnvironment client = sway.ClientEnvironment();
  QProcessEnvironment environment = client;
  environment.insert("XDG_CONFIG_HOME", config.path());
  environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
  QProcess watcher;
  watcher.setProcessEnvironment(environment);
  watcher.start(kProgram, {"--watch"});
  // Until the watcher has asked the service what it shows, it is not yet watching.
  ASSERT_TRUE(
      WaitFor([&] { return service.capabilityQueries > 0 || watcher.state() == QProcess::NotRunning; }));
  ASSERT_EQ(watcher.state(), QProcess::Running) << watcher.readAllStandardError().toStdString();

  // Texts outside Windows-1252 and with LF or CR LF ends, and a near-report, come back as they were.
  for (const QByteArray& text : {QByteArray("Meet at the river crossing at dawn.\n"),
                                 QByteArray("Zo\xC3\xAB\xE2\x80\x99s plan \xE2\x98\x83\r\nline two"),
                                 QByteArray("The Province of\nRace\tHuman\n")}) {
    WaylandCopy(client, text);
    QTest::qWait(500);
    EXPECT_EQ(WaylandPaste(client), text);
  }
  const QByteArray report = ExampleReport();
  const QByteArray summary = QuickFilterOutput();
  WaylandCopy(client, report, false);
  EXPECT_TRUE(WaitFor([&] { return WaylandPaste(client) == summary; })) << WaylandPaste(client).toStdString();
  ASSERT_TRUE(WaitFor([&] { return service.shown.size() == 2; }));
  EXPECT_EQ(service.shown.back().summary, "Summary of Ashenvale (4:12) is on the clipboard");
  service.Press(service.shown.back().id, "undo");
  EXPECT_TRUE(WaitFor([&] { return WaylandPaste(client) == report; })) << WaylandPaste(client).toStdString();
  WaylandCopy(client, "something else");
  // Undo puts back the very bytes copied, a byte-order mark included.
  const QByteArray marked = "\xEF\xBB\xBF" + report;
  WaylandCopy(client, marked, false);
  EXPECT_TRUE(WaitFor([&] { return WaylandPaste(client) == summary; })) << WaylandPaste(client).toStdString();
  ASSERT_TRUE(WaitFor([&] { return service.shown.size() == 3; }));
  service.Press(service.shown.back().id, "undo");
  EXPECT_TRUE(WaitFor([&] { return WaylandPaste(client) == marked; })) << WaylandPaste(client).toStdString();
  WaylandCopy(client, "something else");
  WaylandCopy(client, report, false);
  EXPECT_TRUE(WaitFor([&] { return WaylandPaste(client) == summary; })) << WaylandPaste(client).toStdString();

  // Ended by SIGTERM, it serves the summary until another program takes the clipboard.
  watcher.terminate();
  QTest::qWait(300);
  EXPECT_EQ(WaylandPaste(client), summary);
  WaylandCopy(client, "another text");
  EXPECT_TRUE(WaitFor([&watcher] { return watcher.state() == QProcess::NotRunning; }, 10000));
  EXPECT_EQ(watcher.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(watcher.exitCode(), 0);
  if (watcher.state() != QProcess::NotRunning) watcher.kill();
  watcher.waitForFinished(5000);
}

}  // namespace
}  // namespace qm::test
