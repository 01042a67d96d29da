// The icon the window system shows while the user drags the minimised dialog.

#include "tests/dialog/formatter_fixture.h"

namespace qm::test {
namespace {

TEST_F(FormatterTest, TheDragIconIsTheProgramIcon) {
  const HICON programIcon = LoadIcon(IDR_MAINFRAME);
  ASSERT_NE(programIcon, nullptr);
  Run([&](headless::Session& s) {
    s.Minimize();
    const LRESULT answer = platform::SendMessage(s.ActiveDialog(), WM_QUERYDRAGICON, 0, 0);
    EXPECT_EQ(reinterpret_cast<HICON>(answer), programIcon);
    s.Restore();
  });
}

}  // namespace
}  // namespace qm::test
