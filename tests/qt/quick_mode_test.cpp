// `quillmark --quick` as a keyboard shortcut runs it: Quick's box on its own, without the main dialog, on a
// real X server with the real clipboard; and the command line's usage and errors.

#include <gtest/gtest.h>

#include <QProcess>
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

// Qt gives a manager 5 seconds to answer and then drops the text; the program serves it instead.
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

TEST(QuillmarkCommandLine, HelpPrintsTheUsageAndAnUnknownArgumentIsAnError) {
  const ProcessResult help = RunProcess(kProgram, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.output.startsWith("Usage: quillmark [--quick]\n")) << help.output.toStdString();

  // One line on standard error, and no window.
  const std::pair<QString, QByteArray> wrongs[] = {
      {"--quik", "quillmark: unknown option '--quik' (--help lists the options)\n"},
      {"report.txt", "quillmark: unexpected argument 'report.txt' (--help lists the options)\n"}};
  for (const auto& [argument, line] : wrongs) {
    QProcess process;
    process.start(kProgram, {argument, "--quick"});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 2) << argument.toStdString();
    EXPECT_EQ(process.readAllStandardError(), line);
  }
}

}  // namespace
}  // namespace qm::test
