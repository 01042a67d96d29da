// `quillmark --quick` as a keyboard shortcut runs it: Quick's box on its own, without the main dialog, on a
// real X server with the real clipboard; and the command line's usage and errors.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <functional>
#include <utility>

#include "tests/qt/gui_script.h"
#include "tests/qt/program_files.h"
#include "tests/qt/running_program.h"
#include "tests/qt/x_clipboard.h"

namespace qm::test {
namespace {

// The desktop's clipboard manager, played by tests/qt/clipboard_manager.cpp.
class ClipboardManager {
 public:
  explicit ClipboardManager(const QStringList& arguments = {}) {
    process_.start(QStringLiteral(QM_CLIPBOARD_MANAGER), arguments);
    if (!process_.waitForReadyRead(5000) || !process_.readLine().startsWith("ready"))
      throw std::runtime_error("the clipboard manager did not start");
  }
  // Whether a program asked it to save the clipboard within a few seconds.
  bool WaitUntilAsked() {
    return WaitFor([this] { return process_.readLine().startsWith("asked"); });
  }
  ~ClipboardManager() {
    process_.kill();
    process_.waitForFinished(5000);
  }

 private:
  QProcess process_;
};

TEST(QuillmarkQuick, OkPutsTheSummaryOnTheClipboardAndItOutlivesTheProgram) {
  // With a clipboard manager, the program hands the text over and ends at once.
  ClipboardManager manager;
  PutClipboardText(ExampleReport());
  RunningProgram program(kProgram, {"--quick"}, "QMK");
  EXPECT_FALSE(program.IsShown(kMainDialogCaption));
  program.Key("Return");
  EXPECT_EQ(program.WaitForExit(), 0);
  EXPECT_EQ(ClipboardString(), QuickFilterOutput().toStdString());
}

TEST(QuillmarkQuick, WithoutAClipboardManagerTheProgramServesTheSummaryUntilItIsTaken) {
  PutClipboardText(ExampleReport());
  RunningProgram program(kProgram, {"--quick"}, "QMK");
  program.Key("Return");
  ASSERT_TRUE(program.WaitUntilGone("QMK"));
  EXPECT_EQ(ClipboardString(), QuickFilterOutput().toStdString());
  EXPECT_TRUE(program.IsRunning());
  PutClipboardText("another text");
  EXPECT_EQ(program.WaitForExit(), 0);
}

// The program waits a few seconds for a manager's answer, then serves the summary itself.
TEST(QuillmarkQuick, AClipboardManagerThatNeverAnswersLeavesTheProgramServingTheSummary) {
  ClipboardManager manager({"--never-answer"});
  PutClipboardText(ExampleReport());
  RunningProgram program(kProgram, {"--quick"}, "QMK");
  program.Key("Return");
  ASSERT_TRUE(manager.WaitUntilAsked());
  QTest::qWait(6000);
  EXPECT_TRUE(program.IsRunning());
  EXPECT_EQ(ClipboardString(), QuickFilterOutput().toStdString());
  PutClipboardText("another text");
  EXPECT_EQ(program.WaitForExit(), 0);
}

// A box that ends the program without writing: the clipboard keeps what it held.
struct NoWrite {
  const char* name;
  std::function<void()> fill;
  const char* caption;
  const char* key;
};

void PrintTo(const NoWrite& value, std::ostream* out) {
  *out << value.name;
}

class QuillmarkQuickWithoutWrite : public testing::TestWithParam<NoWrite> {};

TEST_P(QuillmarkQuickWithoutWrite, ShowsItsBoxAndEndsAtOnce) {
  GetParam().fill();
  const std::string before = ClipboardString();
  RunningProgram program(kProgram, {"--quick"}, GetParam().caption);
  EXPECT_FALSE(program.IsShown(kMainDialogCaption));
  program.Key(GetParam().key);
  EXPECT_EQ(program.WaitForExit(), 0);
  EXPECT_EQ(ClipboardString(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuillmarkQuickWithoutWrite,
    testing::Values(NoWrite{"Cancelled", [] { PutClipboardText(ExampleReport()); }, "QMK", "Escape"},
                    NoWrite{"NoReport", [] { PutClipboardText("The province of nowhere"); },
                            "Veloria Util Error", "Return"},
                    NoWrite{"EmptyClipboard", [] { EmptyClipboard(); }, "ClipBoard Error", "Return"}),
    [](const testing::TestParamInfo<NoWrite>& testInfo) { return std::string(testInfo.param.name); });

struct Finished {
  int exitCode;
  QByteArray output, error;
};

Finished RunWith(const QProcessEnvironment& environment, const QStringList& arguments) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(kProgram, arguments);
  if (!process.waitForFinished(10000)) return {-1, {}, {}};
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The command line is answered with a display and without one (a terminal on a server, say); only a
// window needs the display.
TEST(QuillmarkCommandLine, HelpPrintsTheUsageAndAnUnknownArgumentIsAnErrorWithOrWithoutADisplay) {
  QProcessEnvironment withoutDisplay = QProcessEnvironment::systemEnvironment();
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    withoutDisplay.remove(variable);
  for (const QProcessEnvironment& environment : {QProcessEnvironment::systemEnvironment(), withoutDisplay}) {
    SCOPED_TRACE(environment.contains("DISPLAY") ? "with a display" : "without a display");
    for (const char* alias : {"--help", "-h", "-?"}) {
      const Finished help = RunWith(environment, {alias});
      EXPECT_EQ(help.exitCode, 0) << alias;
      EXPECT_TRUE(help.output.startsWith("Usage: quillmark [--quick]\n"))
          << alias << help.output.toStdString();
      EXPECT_EQ(help.error, "") << alias;
    }

    // One line on standard error, and no window.
    const std::pair<QString, QByteArray> wrongs[] = {
        {"--quik", "quillmark: unknown option '--quik' (--help lists the options)\n"},
        {"report.txt", "quillmark: unexpected argument 'report.txt' (--help lists the options)\n"}};
    for (const auto& [argument, line] : wrongs) {
      const Finished wrong = RunWith(environment, {argument, "--quick"});
      EXPECT_EQ(wrong.exitCode, 2) << argument.toStdString();
      EXPECT_EQ(wrong.error, line);
    }
  }
  for (const QStringList& arguments : {QStringList(), QStringList{"--quick"}}) {
    const Finished refused = RunWith(withoutDisplay, arguments);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.error,
              "quillmark: no display to show its window on (DISPLAY and WAYLAND_DISPLAY are unset)\n");
  }
}

}  // namespace
}  // namespace qm::test
