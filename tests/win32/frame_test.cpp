// The frame of a dialog on real Win32: system menu, icon, minimised painting.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/platform.h"
#include "res/resource.h"
#include "res/templates.h"
#include "scripted_dialog.h"

namespace qm::test {
namespace {

struct MenuEntry {
  UINT id;  // 0 for a separator
  std::string text;
  bool operator==(const MenuEntry&) const = default;
};

// Wine adds "About Wine" (with a separator before it) to every system menu; Windows has no such entry.
constexpr UINT kWinesOwnEntry = 0xF141;

std::vector<MenuEntry> ReadMenu(::HMENU menu) {
  std::vector<MenuEntry> entries;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID;
    GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    if ((info.fType & MFT_SEPARATOR) != 0) {
      entries.push_back({0, ""});
      continue;
    }
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (info.wID == kWinesOwnEntry) {
      if (!entries.empty() && entries.back().id == 0) entries.pop_back();
      continue;
    }
    entries.push_back({info.wID, text});
  }
  return entries;
}

// The change the main dialog makes at start-up, made here through the platform's menu functions; the
// positions count in the menu the system built.
TEST(Win32Frame, SystemMenuLosesSizeAndMaximizeAndGainsAbout) {
  std::vector<MenuEntry> entries;
  ScriptedDialog sink;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
             qm::HMENU menu = platform::GetSystemMenu(Ours(dialog), false);
             ASSERT_NE(menu, nullptr);
             const std::string about(res::LoadStringResource(IDS_ABOUTBOX));
             EXPECT_TRUE(platform::AppendMenu(menu, MF_SEPARATOR, 0, ""));
             EXPECT_TRUE(platform::AppendMenu(menu, MF_STRING, IDM_ABOUTBOX, about));
             EXPECT_TRUE(platform::RemoveMenu(menu, 4, MF_BYPOSITION));
             EXPECT_TRUE(platform::RemoveMenu(menu, 2, MF_BYPOSITION));
             entries = ReadMenu(GetSystemMenu(dialog, FALSE));
           }});
  ASSERT_EQ(entries.size(), 7u);
  const UINT ids[] = {SC_RESTORE, SC_MOVE, SC_MINIMIZE, 0, SC_CLOSE, 0, IDM_ABOUTBOX};
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].id, ids[i]) << i;
  EXPECT_EQ(entries.back().text, "&About Quillmark...");
}

TEST(Win32Frame, ChosenSystemCommandReachesTheDialog) {
  ScriptedDialog sink;
  std::vector<::WPARAM> commands;
  sink.handler = [&](::HWND, unsigned message, ::WPARAM wParam, ::LPARAM, LRESULT&) {
    if (message == WM_SYSCOMMAND) commands.push_back(wParam);
    return message == WM_COMMAND;
  };
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
                              qm::HMENU menu = platform::GetSystemMenu(Ours(dialog), false);
                              platform::AppendMenu(menu, MF_STRING, IDM_ABOUTBOX, "&About Quillmark...");
                              PostMessageA(dialog, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
                            },
                            [](::HWND) {}});
  EXPECT_EQ(commands, std::vector<::WPARAM>{IDM_ABOUTBOX});
}

// The number of pixels of the icon, drawn on white at its own size, that are neither the image's palette
// colour nor, where its mask says transparent, the white behind it.
int PixelsUnlike(::HICON icon, const res::IconImage& image) {
  ::HDC screen = GetDC(nullptr);
  ::HDC memory = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, image.width, image.height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, canvas);
  ::RECT all{0, 0, image.width, image.height};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(memory, 0, 0, icon, image.width, image.height, 0, nullptr, DI_NORMAL);
  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const auto at = static_cast<std::size_t>(y * image.width + x);
      const std::uint32_t rgb = image.mask[at] != 0 ? 0xFFFFFFu : image.palette[image.pixels[at]];
      if (GetPixel(memory, x, y) != RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)) ++wrong;
    }
  }
  SelectObject(memory, old);
  DeleteObject(canvas);
  DeleteDC(memory);
  return wrong;
}

// The width and height of an icon's own image.
std::pair<long, long> IconSize(::HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return {0, 0};
  BITMAP mask{};
  GetObjectA(info.hbmMask, sizeof mask, &mask);
  DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  return {mask.bmWidth, info.hbmColor != nullptr ? mask.bmHeight : mask.bmHeight / 2};
}

// The program's icon is the executable's icon resource, written from res/ when the program is built.
TEST(Win32Frame, ProgramIconShowsThePictureOfRes) {
  const auto images = res::FindIconImages(IDR_MAINFRAME);
  ASSERT_EQ(images.size(), 2u);
  const res::IconImage& image = images.front();
  qm::HICON icon = platform::LoadIcon(IDR_MAINFRAME);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(platform::LoadIcon(IDR_MAINFRAME), icon);  // one icon for the whole run
  EXPECT_EQ(platform::LoadIcon(4242), nullptr);
  ASSERT_EQ(platform::GetSystemMetrics(SM_CXICON), image.width);
  ASSERT_EQ(platform::GetSystemMetrics(SM_CYICON), image.height);
  EXPECT_EQ(IconSize(reinterpret_cast<::HICON>(icon)), std::make_pair(32L, 32L));
  EXPECT_EQ(PixelsUnlike(reinterpret_cast<::HICON>(icon), image), 0);
  // The image is no blank: a white one would differ wherever the picture is drawn.
  EXPECT_GT(std::count(image.mask.begin(), image.mask.end(), 0), 0);
}

// The framework hands the one icon for both sizes; the window's small icon is the resource's own
// 16 x 16 picture, not the large one shrunk.
TEST(Win32Frame, IconMessagesAndTheDragIconAnswer) {
  qm::HICON icon = platform::LoadIcon(IDR_MAINFRAME);
  ScriptedDialog sink;
  sink.handler = [&](::HWND, unsigned message, ::WPARAM, ::LPARAM, LRESULT& result) {
    if (message == WM_QUERYDRAGICON) {
      result = reinterpret_cast<LRESULT>(icon);
      return true;
    }
    return message == WM_COMMAND;
  };
  ::LRESULT big = 0, small = 0, drag = 0;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
             platform::SendMessage(Ours(dialog), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
             platform::SendMessage(Ours(dialog), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
             big = SendMessageA(dialog, WM_GETICON, ICON_BIG, 0);
             small = SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0);
             drag = SendMessageA(dialog, WM_QUERYDRAGICON, 0, 0);
           }});
  EXPECT_EQ(big, reinterpret_cast<::LRESULT>(icon));
  EXPECT_EQ(drag, reinterpret_cast<::LRESULT>(icon));
  ASSERT_NE(small, 0);
  const auto smallIcon = reinterpret_cast<::HICON>(small);
  EXPECT_EQ(IconSize(smallIcon), std::make_pair(16L, 16L));
  EXPECT_EQ(PixelsUnlike(smallIcon, res::FindIconImages(IDR_MAINFRAME)[1]), 0);
}

// Wine, like current Windows, paints nothing of a minimised window by itself, so the paint message is
// sent here while the dialog is minimised.
TEST(Win32Frame, MinimisedDialogPaintsThroughTheSink) {
  qm::HICON icon = platform::LoadIcon(IDR_MAINFRAME);
  ScriptedDialog sink;
  bool iconicPaint = false, paintedNormally = false;
  sink.handler = [&](::HWND dialog, unsigned message, ::WPARAM, ::LPARAM, LRESULT&) {
    if (message != WM_PAINT) return message == WM_COMMAND;
    if (!platform::IsIconic(Ours(dialog))) {
      paintedNormally = true;
      return false;  // the platform's own painting
    }
    qm::HDC paint = platform::BeginPaint(Ours(dialog));
    platform::SendMessage(Ours(dialog), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint), 0);
    const qm::RECT client = platform::GetClientRect(Ours(dialog));
    const int x =
        (static_cast<int>(client.right - client.left) - platform::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y =
        (static_cast<int>(client.bottom - client.top) - platform::GetSystemMetrics(SM_CYICON) + 1) / 2;
    platform::DrawIcon(paint, x, y, icon);
    platform::EndPaint(Ours(dialog), paint);
    iconicPaint = paint != nullptr;
    return true;
  };
  ::BOOL updateLeftAfterDefault = TRUE, updateLeftWhileIconic = TRUE;
  sink.Run(MainTemplate(), {[&](::HWND dialog) {
             RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
             updateLeftAfterDefault = GetUpdateRect(dialog, nullptr, FALSE);
             ShowWindow(dialog, SW_MINIMIZE);
             EXPECT_TRUE(platform::IsIconic(Ours(dialog)));
             InvalidateRect(dialog, nullptr, TRUE);
             SendMessageA(dialog, WM_PAINT, 0, 0);
             updateLeftWhileIconic = GetUpdateRect(dialog, nullptr, FALSE);
             ShowWindow(dialog, SW_RESTORE);
             EXPECT_FALSE(platform::IsIconic(Ours(dialog)));
           }});
  EXPECT_TRUE(paintedNormally);
  EXPECT_FALSE(updateLeftAfterDefault);
  EXPECT_TRUE(iconicPaint);
  EXPECT_FALSE(updateLeftWhileIconic);
}

}  // namespace
}  // namespace qm::test
