#include "platform/win32/program_icon.h"

#include <cstdint>
#include <map>
#include <vector>

namespace qm::win32 {

HICON CreateIconFromImage(const res::IconImage& image) {
  const int width = image.width;
  const int height = image.height;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows, as res/ stores them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (colour == nullptr || bits == nullptr) return nullptr;

  // The mask's rows are padded to 16 bits; a set bit keeps the screen (a transparent pixel).
  const int maskStride = ((width + 15) / 16) * 2;
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(maskStride * height), 0);
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto at = static_cast<std::size_t>(y * width + x);
      const bool transparent = image.mask[at] != 0;
      // A transparent pixel is black in the colour image, so that the XOR step leaves the screen as it is.
      pixels[at] = transparent ? 0u : image.palette[image.pixels[at] & 0x0Fu];
      if (transparent) {
        mask[static_cast<std::size_t>(y * maskStride + x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
      }
    }
  }
  HBITMAP andMask = CreateBitmap(width, height, 1, 1, mask.data());

  ICONINFO iconInfo{};
  iconInfo.fIcon = TRUE;
  iconInfo.hbmMask = andMask;
  iconInfo.hbmColor = colour;
  HICON icon = CreateIconIndirect(&iconInfo);
  DeleteObject(andMask);
  DeleteObject(colour);
  return icon;
}

HICON ProgramIcon(int resourceId) {
  static std::map<int, HICON> icons;
  auto found = icons.find(resourceId);
  if (found != icons.end()) return found->second;
  const std::span<const res::IconImage> images = res::FindIconImages(resourceId);
  HICON icon = images.empty() ? nullptr : CreateIconFromImage(images.front());
  icons.emplace(resourceId, icon);
  return icon;
}

}  // namespace qm::win32
