// Quillmark.exe /watch under the real Win32 clipboard: another program's report becomes its summary, at
// once or through Quick's box, other texts stay as they are, one watcher runs per session and /quit ends it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "framework/platform.h"
#include "report/province_report.h"
#include "res/version.h"
#include "tests/support/report_texts.h"
#include "tests/win32/other_program.h"

namespace qm::test {
namespace {

constexpr const char* kWatcherClass = "QuillmarkClipboardWatcher";
constexpr const char* kWatcherName = "Quillmark clipboard watcher";  // once it listens to the clipboard

bool WaitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
  for (int waited = 0; waited < milliseconds; waited += 20) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

void SetReplaceWithoutAsking(bool on) {
  const DWORD value = on ? 1 : 0;
  ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Quillmark", "ReplaceWithoutAsking", REG_DWORD,
                            &value, sizeof value),
            ERROR_SUCCESS);
}

// Quillmark.exe with the arguments, as its own process.
class Program {
 public:
  explicit Program(const std::string& arguments) {
    std::string commandLine = "Quillmark.exe " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(QM_QUILLMARK_EXE, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info_))
      throw std::runtime_error("cannot start Quillmark.exe");
    CloseHandle(info_.hThread);
  }
  ~Program() {
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
    CloseHandle(info_.hProcess);
  }
  // The exit status, or -1 when it still runs after ten seconds.
  int WaitForExit() {
    if (WaitForSingleObject(info_.hProcess, 10000) != WAIT_OBJECT_0) return -1;
    DWORD status = 0;
    GetExitCodeProcess(info_.hProcess, &status);
    return static_cast<int>(status);
  }

 private:
  PROCESS_INFORMATION info_ = {};
};

class WatchTest : public ::testing::Test {
 protected:
  void TearDown() override { RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Quillmark"); }

  // Starts the watcher and waits until its window listens to the clipboard.
  std::unique_ptr<Program> StartWatcher() {
    auto program = std::make_unique<Program>("/watch");
    EXPECT_TRUE(WaitFor([] { return FindWindowA(kWatcherClass, kWatcherName) != nullptr; }));
    return program;
  }
  void ExpectLeftAlone(const std::string& text) {
    other.PutText(text);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(other.Text(), text);
  }
  void Quit(Program& watcher) {
    EXPECT_EQ(Program("/watch /quit").WaitForExit(), 0);
    EXPECT_EQ(watcher.WaitForExit(), 0);
  }

  OtherProgram other;
  const std::string report = HumanReport();
  const std::string summary = platform::AnsiToOem(MCProvinceReport(report).GetAnsiText());
};

TEST_F(WatchTest, ReplacesAReportPutThereByAnotherProgramAndLeavesOtherTexts) {
  SetReplaceWithoutAsking(true);
  auto watcher = StartWatcher();
  ExpectLeftAlone("Meet at the river crossing at dawn.\r\n");
  ExpectLeftAlone(summary);
  ExpectLeftAlone("The Province of\r\nRace\tHuman\r\n");
  other.PutText(report);
  EXPECT_TRUE(WaitFor([&] { return other.Text() == summary; })) << other.Text();
  Quit(*watcher);
  // The summary stays on the clipboard after the watcher has ended.
  EXPECT_EQ(other.Text(), summary);
}

TEST_F(WatchTest, ByDefaultQuicksBoxAsksFirst) {
  auto watcher = StartWatcher();
  other.PutText(report);
  ::HWND box = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (box = FindWindowA("#32770", "QMK")) != nullptr; })) << other.Text();
  EXPECT_EQ(other.Text(), report);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitFor([&] { return other.Text() == summary; })) << other.Text();
  Quit(*watcher);
}

TEST_F(WatchTest, OneWatcherPerSessionAndQuitWithoutOneFails) {
  auto watcher = StartWatcher();
  EXPECT_EQ(Program("/watch").WaitForExit(), 0);
  EXPECT_NE(FindWindowA(kWatcherClass, nullptr), nullptr);
  Quit(*watcher);
  EXPECT_EQ(Program("--watch /quit").WaitForExit(), 1);
}

// /quit, as the installer runs it, ends every Quillmark of the session: the watcher with Quick's box open,
// the dialog, and Quick's box of /quick; none of them writes the clipboard as it ends.
TEST_F(WatchTest, QuitEndsEveryQuillmarkAndNothingIsWritten) {
  auto watcher = StartWatcher();
  other.PutText(report);
  ASSERT_TRUE(WaitFor([] { return FindWindowA("#32770", "QMK") != nullptr; }));
  Program dialog("");
  Program quick("/quick");
  ASSERT_TRUE(WaitFor([] {
    int boxes = 0;
    for (::HWND box = nullptr; (box = FindWindowExA(nullptr, box, "#32770", "QMK")) != nullptr;) ++boxes;
    return boxes == 2 && FindWindowA(nullptr, "Veloria Util - v " QM_VERSION) != nullptr;
  }));
  EXPECT_EQ(Program("/quit").WaitForExit(), 0);
  EXPECT_EQ(watcher->WaitForExit(), 0);
  EXPECT_EQ(dialog.WaitForExit(), 0);
  EXPECT_EQ(quick.WaitForExit(), 0);
  EXPECT_EQ(other.Text(), report);
  EXPECT_EQ(Program("/quit").WaitForExit(), 0);  // nothing left to end
}

}  // namespace
}  // namespace qm::test
