// The program started with arguments: Quick on its own without the dialog, the usage, and arguments it
// does not know.

#include <vector>

#include "tests/dialog/formatter_fixture.h"

namespace qm::test {
namespace {

// Puts a program name in front, because argument 0 is by convention the program itself, so
// Start({"--quick"}) passes a count of 2. The vector is taken by value, which keeps the insertion
// away from the caller's list. The result is the program's exit status.
int Start(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "quillmark");
  return AfxWinMain(static_cast<int>(arguments.size()), arguments.data());
}

// Quick on its own: the dialog's Quick, run by a dialog that never opens for the user (a dialog that
// did would find no user script and fail the start).
struct QuickAlone {
  const char* name;
  const char* flag;
  std::string clipboard;
  int answer;
  std::string text, caption;
  UINT type;
  // True when Quick must replace the clipboard with the summary in exactly one write, false when
  // the text put there beforehand must survive with no write at all.
  bool writes;
};

// GoogleTest finds this overload through the argument's namespace and then prints the case name on
// a failure instead of the raw bytes of the struct.
void PrintTo(const QuickAlone& value, std::ostream* out) {
  *out << value.name;
}

class QuickAloneTest : public FormatterTest, public ::testing::WithParamInterface<QuickAlone> {};

TEST_P(QuickAloneTest, ShowsQuicksBoxAndEnds) {
  const QuickAlone& c = GetParam();
  // Setting the text from the test does not count as a write, so WriteCount below measures the
  // program alone.
  session.clipboard().SetText(c.clipboard);
  ExpectBox(c.answer, c.text, c.caption, c.type);
  EXPECT_EQ(Start({c.flag}), 0);
  // The checks given to ExpectBox run only when a box appears, so a leftover answer is what
  // reveals a box that never came.
  EXPECT_EQ(session.PendingAnswers(), 0u);
  EXPECT_EQ(session.MessageBoxes().size(), 1u);
  EXPECT_EQ(session.clipboard().Text(), c.writes ? ReadData("human-report.summary.txt") : c.clipboard);
  EXPECT_EQ(session.clipboard().WriteCount(), c.writes ? 1 : 0);
}

// The names become part of the GoogleTest test names, which allow no spaces or punctuation, hence
// the run-together words.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuickAloneTest,
    ::testing::Values(QuickAlone{"Confirmed", "--quick", HumanReport(), IDOK,
                                 ReadData("human-report.summary.txt"), "QMK", MB_OKCANCEL, true},
                      QuickAlone{"ConfirmedWithTheWindowsFlag", "/quick", HumanReport(), IDOK,
                                 ReadData("human-report.summary.txt"), "QMK", MB_OKCANCEL, true},
                      QuickAlone{"Cancelled", "--quick", HumanReport(), IDCANCEL,
                                 ReadData("human-report.summary.txt"), "QMK", MB_OKCANCEL, false},
                      QuickAlone{"NoReport", "--quick", "Hello there\r\n", IDOK,
                                 "ERROR : Not a valid string!", "Veloria Util Error", MB_ICONERROR, false},
                      QuickAlone{"EmptyClipboard", "--quick", "", IDOK, "No string found in clipboard",
                                 "ClipBoard Error", MB_ICONERROR, false}),
    [](const ::testing::TestParamInfo<QuickAlone>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(FormatterTest, HelpPrintsTheUsageWithoutADialog) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(Start({"--help"}), 0);
  const std::string usage = testing::internal::GetCapturedStdout();
  EXPECT_EQ(usage.substr(0, usage.find('\n')), "Usage: quillmark [--quick]");
  EXPECT_NE(usage.find("  --quick  "), std::string::npos);
  EXPECT_TRUE(session.Modals().empty());
}

TEST_F(FormatterTest, AnArgumentItDoesNotKnowIsOneLineAndStatusTwoBeforeAnythingElse) {
  // A valid --quick stands before the bad argument in one case and after it in the other, so
  // neither order may let Quick start.
  const std::pair<std::vector<const char*>, std::string> cases[] = {
      {{"--quick", "--quik"}, "quillmark: unknown option '--quik' (--help lists the options)\n"},
      {{"report.txt", "--quick"}, "quillmark: unexpected argument 'report.txt' (--help lists the options)\n"},
  };
  // With a good report waiting, a Quick that ran too early would show its preview, which the check
  // for no message boxes would catch.
  session.clipboard().SetText(HumanReport());
  for (const auto& [arguments, line] : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Start(arguments), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
  }
  EXPECT_TRUE(session.Modals().empty());
  EXPECT_TRUE(session.MessageBoxes().empty());
}

}  // namespace
}  // namespace qm::test
