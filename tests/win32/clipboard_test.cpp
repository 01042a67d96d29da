// The clipboard rules of framework/platform.h as the dialog reaches them: WM_PASTE, EM_SETSEL and WM_COPY
// on the real hidden edit 1001. These tests share the one system clipboard, so they run one at a time.

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "framework/platform.h"
#include "other_program.h"
#include "res/resource.h"
#include "res/templates.h"
#include "scripted_dialog.h"

namespace qm::test {
namespace {

qm::HWND Bridge(::HWND dialog) {
  return platform::GetDlgItem(reinterpret_cast<qm::HWND>(dialog), IDC_CLIPBOARD);
}

// The read of the dialog's clipboard bridge: empty the edit, paste, read it back.
std::string ReadThroughBridge(::HWND dialog) {
  platform::SetWindowText(Bridge(dialog), "");
  platform::SendMessage(Bridge(dialog), WM_PASTE, 0, 0);
  return platform::GetWindowText(Bridge(dialog));
}

void WriteThroughBridge(::HWND dialog, const std::string& text) {
  platform::SetWindowText(Bridge(dialog), text);
  platform::SendMessage(Bridge(dialog), EM_SETSEL, 0, static_cast<LPARAM>(-1));
  platform::SendMessage(Bridge(dialog), WM_COPY, 0, 0);
}

// The whole text with its line breaks; nothing for a picture, an empty clipboard or a held one.
TEST(Win32WindowRules, PasteInsertsTheClipboardTextOrNothing) {
  OtherProgram other;
  const std::string report = "  \r\nThe Province of Caf\xE9 (5:12)\r\nRace : Elf\r\n";
  other.PutText(report);
  std::string first, second;
  std::string afterPicture = "?", afterEmpty = "?", whileHeld = "?";
  ScriptedDialog sink;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
             first = ReadThroughBridge(dialog);
             second = ReadThroughBridge(dialog);  // the edit was emptied first: no doubled text

             other.PutPicture();
             afterPicture = ReadThroughBridge(dialog);
             other.Empty();
             afterEmpty = ReadThroughBridge(dialog);

             // Another program holds the clipboard open while the edit pastes.
             other.PutText("held");
             HANDLE opened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
             HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
             std::thread holder([&] {
               OpenClipboard(nullptr);
               SetEvent(opened);
               WaitForSingleObject(done, INFINITE);
               CloseClipboard();
             });
             WaitForSingleObject(opened, INFINITE);
             whileHeld = ReadThroughBridge(dialog);
             SetEvent(done);
             holder.join();
             CloseHandle(opened);
             CloseHandle(done);
           }});
  EXPECT_EQ(first, report);
  EXPECT_EQ(second, report);
  EXPECT_EQ(afterPicture, "");
  EXPECT_EQ(afterEmpty, "");
  EXPECT_EQ(whileHeld, "");
}

TEST(Win32WindowRules, CopyPutsTheSelectionOnTheClipboard) {
  OtherProgram other;
  other.PutText("The Province of Old");
  const std::string summary = "Province : Caf\x82\nLand : 1 Acres\n\nTotal Defence Points : 0 Points\n";
  std::string readBack;
  ScriptedDialog sink;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
             WriteThroughBridge(dialog, summary);
             readBack = ReadThroughBridge(dialog);
           }});
  EXPECT_EQ(other.Text(), summary);
  EXPECT_EQ(readBack, summary);
}

}  // namespace
}  // namespace qm::test
