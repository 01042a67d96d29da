// The frame of a dialog: its system menu, system commands, painting while minimised, and its icons.

#include <gtest/gtest.h>

#include "platform/headless/session.h"
#include "tests/framework/test_dialog.h"

namespace qm::test {
namespace {

using headless::PaintRecord;
using headless::Session;
using Items = std::vector<std::string>;

// Positions in this list count from 0 and include the separator, so "&Size" stands at 2 and
// "Ma&ximize" at 4.
const Items kStandardMenu = {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "", "&Close"};

class Frame : public ::testing::Test {
 protected:
  Session session;
  CTestDlg dialog;
};

TEST_F(Frame, SystemMenuAppendsAtTheEndAndRemovesByPosition) {
  session.OnNextModal([&](Session& s) {
    EXPECT_EQ(s.SystemMenu(), kStandardMenu);
    CMenu* menu = dialog.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(menu->AppendMenu(MF_STRING, 0x0010, "&About..."));
    // Removal goes from the back: taking out 4 first leaves position 2 where it was. The other way
    // round, "Ma&ximize" would have moved up to 3 and 4 would hit the separator.
    EXPECT_TRUE(menu->RemoveMenu(4, MF_BYPOSITION));
    EXPECT_TRUE(menu->RemoveMenu(2, MF_BYPOSITION));
    EXPECT_FALSE(menu->RemoveMenu(42, MF_BYPOSITION));
    EXPECT_EQ(s.SystemMenu(), (Items{"&Restore", "&Move", "Mi&nimize", "", "&Close", "", "&About..."}));
    // The new item sends its command to the dialog, which takes it itself.
    s.ChooseSystemMenu("&About...");
    // 16 is the item's 0x0010. CTestDlg::OnSysCommand logs it and returns without calling CDialog.
    EXPECT_EQ(dialog.log, Items{"syscommand:16"});
    ASSERT_NE(s.ActiveDialog(), nullptr);
    // Reverting gives the standard menu back.
    EXPECT_EQ(dialog.GetSystemMenu(TRUE), nullptr);
    // GetSystemMenu(TRUE) hands back no menu, so the restored items are read through the session.
    EXPECT_EQ(s.SystemMenu(), kStandardMenu);
  });
  dialog.DoModal();
}

TEST_F(Frame, DefaultSystemCommandsMinimiseRestoreAndClose) {
  session.OnNextModal([&](Session& s) {
    s.Minimize();
    EXPECT_TRUE(s.IsIconic());
    EXPECT_TRUE(dialog.IsIconic());
    s.Restore();
    EXPECT_FALSE(s.IsIconic());
    s.ChooseSystemMenuCommand(SC_CLOSE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const Items expected = {"syscommand:" + std::to_string(SC_MINIMIZE),
                          "syscommand:" + std::to_string(SC_RESTORE),
                          "syscommand:" + std::to_string(SC_CLOSE)};
  // CTestDlg logs a command before passing it on to CDialog, so the log holds all three in order,
  // the one that closes the dialog included.
  EXPECT_EQ(dialog.log, expected);
}

TEST_F(Frame, AMinimisedDialogDrawsItsIconCentredAndOtherwisePaintsAsUsual) {
  dialog.m_hIcon = LoadIcon(IDR_MAINFRAME);
  ASSERT_NE(dialog.m_hIcon, nullptr);
  session.OnNextModal([&](Session& s) {
    s.Paint();
    s.Minimize();
    s.Paint();
  });
  dialog.DoModal();
  const auto& paints = session.Paints();
  // The first Paint gives one record, the minimised one two: the background is erased before the
  // icon is drawn over it.
  ASSERT_EQ(paints.size(), 3u);
  EXPECT_EQ(paints[0].kind, PaintRecord::Kind::DefaultPaint);
  EXPECT_EQ(paints[1].kind, PaintRecord::Kind::EraseIconBackground);
  EXPECT_EQ(paints[2].kind, PaintRecord::Kind::DrawIcon);
  EXPECT_EQ(paints[2].icon, dialog.m_hIcon);
  // The client area of the 200 x 120 template is 300 x 195 pixels; the icon is 32 x 32.
  EXPECT_EQ(paints[2].x, (300 - 32 + 1) / 2);
  // With the numbers put in, x is 269 / 2 = 134 and y is 164 / 2 = 82.
  EXPECT_EQ(paints[2].y, (195 - 32 + 1) / 2);
}

TEST_F(Frame, IconsAreSetBigAndSmallAndTheDragIconIsAnswered) {
  HICON icon = LoadIcon(IDR_MAINFRAME);
  EXPECT_EQ(LoadIcon(4242), nullptr);
  dialog.m_hIcon = icon;
  session.OnNextModal([&](Session& s) {
    // SetIcon returns the icon it replaces, and no big one was set before.
    EXPECT_EQ(dialog.SetIcon(icon, TRUE), nullptr);
    EXPECT_EQ(s.Icon(true), icon);
    EXPECT_EQ(s.Icon(false), nullptr);
    dialog.SetIcon(icon, FALSE);
    EXPECT_EQ(s.Icon(false), icon);
    LRESULT result = 0;
    // The message goes straight to OnMessage because the answer comes back in result, filled from
    // OnQueryDragIcon.
    EXPECT_TRUE(dialog.OnMessage(dialog.m_hWnd, WM_QUERYDRAGICON, 0, 0, result));
    EXPECT_EQ(reinterpret_cast<HICON>(result), icon);
  });
  dialog.DoModal();
}

}  // namespace
}  // namespace qm::test
