// The real formatter dialog on the Win32 platform: its state right after start-up, the About box, and
// the ways it ends. A thread timer, which the dialog's own modal loop runs, looks at the windows.

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog/formatter_dlg.h"
#include "framework/platform.h"
#include "report/province_report.h"
#include "res/resource.h"
#include "res/templates.h"
#include "res/version.h"
#include "tests/support/cleared_dialog.h"
#include "tests/support/report_texts.h"
#include "text/code_page.h"

#include <windows.h>

#include "platform/win32/windows_names.h"
#include "tests/win32/formatter_run.h"
#include "tests/win32/other_program.h"
#include "tests/win32/shown_box.h"

namespace qm::test {
namespace {

// The system's own OEM form of a Windows-1252 text, whatever OEM code page the system has.
std::string SystemOem(const std::string& ansi) {
  std::string oem(ansi.size(), '\0');
  CharToOemBuffA(ansi.data(), oem.data(), static_cast<DWORD>(ansi.size()));
  return oem;
}

// The bullet, byte 0x95 of Windows-1252: the system's conversion and the engine's table differ on it.
constexpr const char* kBullet = "\x95";

TEST(Win32FormatterDialog, StartsWithEveryBoxTickedAndEveryDefault) {
  int boxes = 0;
  const INT_PTR result = RunFormatter(
      {{kMainCaption, [&](::HWND dialog) {
          for (const res::ControlTemplate& control : res::FindDialogTemplate(IDD_FORMATTER_DIALOG).controls) {
            if (control.windowClass != res::ControlClass::Button || (control.style & 0x0F) != BS_AUTOCHECKBOX)
              continue;
            ++boxes;
            EXPECT_EQ(IsDlgButtonChecked(dialog, control.id), BST_CHECKED) << control.id;
          }
          for (const test::ShownText& d : test::kClearedDialog) EXPECT_EQ(Text(dialog, d.id), d.text) << d.id;
          EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_RACE, CB_GETCURSEL, 0, 0), 5);
          EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_QUICK);
          EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_CLIPBOARD)));

          const auto icon = reinterpret_cast<::LRESULT>(platform::LoadIcon(IDR_MAINFRAME));
          EXPECT_NE(icon, 0);
          EXPECT_EQ(SendMessageA(dialog, WM_GETICON, ICON_BIG, 0), icon);
          // The small icon is the resource's own 16 x 16 image.
          ICONINFO small{};
          ASSERT_TRUE(GetIconInfo(reinterpret_cast<::HICON>(SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0)),
                                  &small));
          BITMAP smallImage{};
          GetObjectA(small.hbmColor, sizeof smallImage, &smallImage);
          DeleteObject(small.hbmColor);
          DeleteObject(small.hbmMask);
          EXPECT_EQ(smallImage.bmWidth, 16);
          EXPECT_EQ(smallImage.bmHeight, 16);
          EXPECT_EQ(SendMessageA(dialog, WM_QUERYDRAGICON, 0, 0), icon);
          Cancel(dialog);
        }}});
  EXPECT_EQ(boxes, 25);
  EXPECT_EQ(result, IDCANCEL);
}

// Wine adds "About Wine" (with a separator before it) to every system menu; Windows has no such entry.
constexpr UINT kWinesOwnEntry = 0xF141;

TEST(Win32FormatterDialog, SystemMenuAfterStartUp) {
  struct Entry {
    UINT id;  // 0 for a separator
    std::string text;
  };
  std::vector<Entry> entries;
  RunFormatter({{kMainCaption, [&](::HWND dialog) {
                   ::HMENU menu = GetSystemMenu(dialog, FALSE);
                   for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                     MENUITEMINFOA info{};
                     info.cbSize = sizeof info;
                     info.fMask = MIIM_FTYPE | MIIM_ID;
                     GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
                     char text[128] = {};
                     if ((info.fType & MFT_SEPARATOR) == 0)
                       GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                     if (info.wID == kWinesOwnEntry) {
                       if (!entries.empty() && entries.back().id == 0) entries.pop_back();
                       continue;
                     }
                     entries.push_back({(info.fType & MFT_SEPARATOR) != 0 ? 0 : info.wID, text});
                   }
                   Cancel(dialog);
                 }}});
  const UINT ids[] = {SC_RESTORE, SC_MOVE, SC_MINIMIZE, 0, SC_CLOSE, 0, IDM_ABOUTBOX};
  ASSERT_EQ(entries.size(), std::size(ids));
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].id, ids[i]) << i;
  EXPECT_EQ(entries.back().text, "&About Quillmark...");
}

TEST(Win32FormatterDialog, AboutEntryOpensTheModalAboutBox) {
  std::vector<std::string> lines, cut;
  BOOL mainEnabledMeanwhile = TRUE;
  ::HWND main = nullptr;
  const INT_PTR result = RunFormatter({
      {kMainCaption,
       [&](::HWND dialog) {
         main = dialog;
         PostMessageA(dialog, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
       }},
      {"About Quillmark",
       [&](::HWND about) {
         mainEnabledMeanwhile = IsWindowEnabled(main);
         for (::HWND child = GetWindow(about, GW_CHILD); child != nullptr;
              child = GetWindow(child, GW_HWNDNEXT)) {
           char text[128] = {};
           const int length = GetWindowTextA(child, text, sizeof text);
           lines.emplace_back(text);
           // A static text wider than its window would wrap onto a line that its height does not show.
           ::HDC dc = GetDC(child);
           SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(child, WM_GETFONT, 0, 0)));
           SIZE extent{};
           GetTextExtentPoint32A(dc, text, length, &extent);
           ReleaseDC(child, dc);
           ::RECT room{};
           GetClientRect(child, &room);
           if (extent.cx > room.right) cut.emplace_back(text);
         }
         PostMessageA(GetDlgItem(about, IDOK), WM_KEYDOWN, VK_RETURN, 0);  // the About box's OK has the focus
       }},
      {kMainCaption, [&](::HWND dialog) { Cancel(dialog); }},
  });
  EXPECT_FALSE(mainEnabledMeanwhile);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Quillmark Version " QM_VERSION);
  EXPECT_EQ(cut, std::vector<std::string>());
  EXPECT_EQ(result, IDCANCEL);
}

// Twice the centre of a rectangle, which is exact for odd sizes too.
POINT DoubleCentre(const ::RECT& rect) {
  return {rect.left + rect.right, rect.top + rect.bottom};
}

// Centred: the two centres lie less than a pixel apart.
void ExpectCentredOn(const ::RECT& window, const ::RECT& around) {
  const POINT a = DoubleCentre(window), b = DoubleCentre(around);
  EXPECT_LE(std::abs(a.x - b.x), 1) << window.left << " in " << around.left << ".." << around.right;
  EXPECT_LE(std::abs(a.y - b.y), 1) << window.top << " in " << around.top << ".." << around.bottom;
}

// The main dialog opens centred on the work area; the About box, owned by it, centred on it wherever the
// user moved it.
TEST(Win32FormatterDialog, OpensCentredAndCentresTheAboutBoxOnItself) {
  ::RECT main{}, work{}, moved{}, about{};
  RunFormatter({
      {kMainCaption,
       [&](::HWND dialog) {
         GetWindowRect(dialog, &main);
         MONITORINFO monitor{};
         monitor.cbSize = sizeof monitor;
         GetMonitorInfoA(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
         work = monitor.rcWork;
         SetWindowPos(dialog, nullptr, work.left + 20, work.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
         GetWindowRect(dialog, &moved);
         PostMessageA(dialog, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
       }},
      {"About Quillmark",
       [&](::HWND box) {
         GetWindowRect(box, &about);
         PostMessageA(box, WM_COMMAND, IDOK, 0);
       }},
      {kMainCaption, Cancel},
  });
  SCOPED_TRACE("the main dialog on the work area");
  ExpectCentredOn(main, work);
  SCOPED_TRACE("the About box on the main dialog");
  ExpectCentredOn(about, moved);
}

// The ways the dialog ends, as the dialog manager and the system menu deliver them.
struct Ending {
  const char* name;
  std::function<void(::HWND)> act;
  INT_PTR result;
};

class FormatterEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(FormatterEnding, EndsWithItsResult) {
  EXPECT_EQ(RunFormatter({{kMainCaption, GetParam().act}}), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Win32FormatterDialog, FormatterEnding,
    ::testing::Values(
        Ending{"SystemMenuClose", [](::HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
        Ending{"Escape", [](::HWND) { PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0); }, IDCANCEL},
        Ending{"EnterInAnEdit",
               [](::HWND d) {
                 SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<::WPARAM>(GetDlgItem(d, IDC_LAND)), TRUE);
                 PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
               },
               IDOK}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Quick and Copy put the system's OEM form on the clipboard, not the engine's code page 437 table.
TEST(Win32FormatterDialog, QuickWritesTheSummaryInTheSystemsOemCodePage) {
  const std::string report =
      test::Replace(test::HumanReport(), "Ashenvale", std::string("Ashen") + kBullet + "vale");
  const MCProvinceReport parsed(report);
  const std::string expected = SystemOem(parsed.GetAnsiText());
  ASSERT_NE(expected, parsed.GetText()) << "the fixture should hold a byte where the two conversions differ";

  OtherProgram other;
  other.PutText(report);
  RunFormatter({
      {kMainCaption, [](::HWND dialog) { Click(dialog, IDC_QUICK); }},
      {"QMK", [](::HWND box) { PostMessageA(box, WM_COMMAND, IDOK, 0); }},
      {kMainCaption, Cancel},
  });
  EXPECT_EQ(other.Text(), expected);
}

// A leader's name of megabytes: the preview comes up at once with the name cut, and OK copies it whole.
TEST(Win32FormatterDialog, QuickOfAHugeReportShowsItShortenedAndCopiesItWhole) {
  const std::string name(4 << 20, 'N');
  const std::string report = test::Replace(test::HumanReport(), "Lord Aldric the Bold", name);
  const MCProvinceReport parsed(report);
  const std::string expected = SystemOem(parsed.GetAnsiText());
  ASSERT_NE(expected.find(name), std::string::npos);

  OtherProgram other;
  other.PutText(report);
  std::string shown;
  RunFormatter({
      {kMainCaption, [](::HWND dialog) { Click(dialog, IDC_QUICK); }},
      {"QMK",
       [&](::HWND box) {
         shown = ShownBoxText(box);
         PostMessageA(box, WM_COMMAND, IDOK, 0);
       }},
      {kMainCaption, Cancel},
  });
  EXPECT_NE(shown.find("\nLeader : " + std::string(991, 'N') + "\x85\nRace : Human\n"), std::string::npos)
      << shown.substr(0, 200);
  EXPECT_LT(shown.size(), 2000u);
  const std::string copied = other.Text();
  EXPECT_EQ(copied.size(), expected.size());
  EXPECT_TRUE(copied == expected) << "the clipboard holds the whole text";
}

TEST(Win32FormatterDialog, CopyWritesTheTickedLinesInTheSystemsOemCodePage) {
  const std::string province = std::string("Ink") + kBullet + "well";
  OtherProgram other;
  other.PutText("before");
  RunFormatter({
      {kMainCaption,
       [&](::HWND dialog) {
         for (int id = IDC_CHECK_LEADER; id <= IDC_CHECK_THIEFACRE; ++id)
           CheckDlgButton(dialog, id, id == IDC_CHECK_PROVINCE ? BST_CHECKED : BST_UNCHECKED);
         SetDlgItemTextA(dialog, IDC_PROVINCE, province.c_str());
         Click(dialog, IDC_COPY);
       }},
      {"QMK", [](::HWND box) { PostMessageA(box, WM_COMMAND, IDOK, 0); }},
      {kMainCaption, Cancel},
  });
  const std::string line = "Province : " + province + "\n";
  ASSERT_NE(SystemOem(line), AnsiToOem(line));
  EXPECT_EQ(other.Text(), SystemOem(line));
}

// The version information that Windows shows in the executable's properties.
TEST(Win32FormatterDialog, ExecutableCarriesItsVersion) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(QM_QUILLMARK_EXE, &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> data(size);
  ASSERT_TRUE(GetFileVersionInfoA(QM_QUILLMARK_EXE, 0, size, data.data()));
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\040904B0\\FileDescription", &value, &length));
  EXPECT_STREQ(static_cast<const char*>(value), "Quillmark Version " QM_VERSION);
}

// The icon that Explorer and the task bar show: icon group 128 of the executable, with a 32 x 32 and a
// 16 x 16 image of 16 colours.
TEST(Win32FormatterDialog, ExecutableCarriesItsIconInBothSizes) {
  HMODULE exe = LoadLibraryExA(QM_QUILLMARK_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(exe, nullptr);
  HRSRC group = FindResourceA(exe, MAKEINTRESOURCEA(IDR_MAINFRAME), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr);
  const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(exe, group)));
  ASSERT_NE(bytes, nullptr);
  // The group's header (reserved, type 1, count), then 14 bytes per image: width, height, colours,
  // reserved, planes, bits per pixel, size and the image's own resource number.
  ASSERT_EQ(bytes[2] | bytes[3] << 8, 1);
  ASSERT_EQ(bytes[4] | bytes[5] << 8, 2);
  struct Entry {
    int width, height, colours, bitsPerPixel;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < 2; ++i) {
    const unsigned char* entry = bytes + 6 + 14 * i;
    entries.push_back({entry[0], entry[1], entry[2], entry[6] | entry[7] << 8});
  }
  EXPECT_EQ(entries, (std::vector<Entry>{{32, 32, 16, 4}, {16, 16, 16, 4}}));
  for (const int size : {32, 16}) {
    HANDLE icon = LoadImageA(exe, MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, size, size, 0);
    EXPECT_NE(icon, nullptr) << size;
    DestroyIcon(static_cast<::HICON>(icon));
  }
  FreeLibrary(exe);
}

}  // namespace
}  // namespace qm::test
