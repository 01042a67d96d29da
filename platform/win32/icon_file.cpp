// A build tool, compiled for and run on the build machine: writes icon 128 of res/ as a Windows .ico
// file, every image of it at 4 bits per pixel, so that the resource compiler can put it into the
// executable. It links res/icon.cpp only and knows nothing of windows.
// Usage: icon_file OUTPUT.ico

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <vector>

#include "res/resource.h"
#include "res/templates.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutWord(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

void PutLong(Bytes& out, std::uint32_t value) {
  PutWord(out, value & 0xFFFFu);
  PutWord(out, value >> 16);
}

// Rows of a device-independent bitmap are padded to four bytes.
std::size_t RowBytes(int width, int bitsPerPixel) {
  return static_cast<std::size_t>((width * bitsPerPixel + 31) / 32 * 4);
}

// One image as an icon resource holds it: the bitmap header (with twice the height, for the colour
// bitmap and the mask below each other), the palette, the 4-bit colour rows and the 1-bit AND mask
// rows, both from the bottom row up.
Bytes ImageData(const qm::res::IconImage& image) {
  const int width = image.width;
  const int height = image.height;
  const std::size_t colourRow = RowBytes(width, 4);
  const std::size_t maskRow = RowBytes(width, 1);

  Bytes out;
  PutLong(out, 40);  // the size of BITMAPINFOHEADER
  PutLong(out, static_cast<std::uint32_t>(width));
  PutLong(out, static_cast<std::uint32_t>(2 * height));
  PutWord(out, 1);  // planes
  PutWord(out, 4);  // bits per pixel
  PutLong(out, 0);  // BI_RGB
  PutLong(out, static_cast<std::uint32_t>((colourRow + maskRow) * static_cast<std::size_t>(height)));
  for (int i = 0; i < 4; ++i) PutLong(out, 0);  // resolution and colour counts: the defaults
  for (const std::uint32_t rgb : image.palette) PutLong(out, rgb);  // 0x00RRGGBB is RGBQUAD's layout

  for (int y = height - 1; y >= 0; --y) {
    Bytes row(colourRow, 0);
    for (int x = 0; x < width; ++x) {
      const auto at = static_cast<std::size_t>(y * width + x);
      // A transparent pixel is black, so that drawing it leaves the screen as it is.
      const unsigned index = image.mask[at] != 0 ? 0u : image.pixels[at] & 0x0Fu;
      row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  for (int y = height - 1; y >= 0; --y) {
    Bytes row(maskRow, 0);
    for (int x = 0; x < width; ++x) {
      if (image.mask[static_cast<std::size_t>(y * width + x)] != 0)
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// The .ico file: its header, one directory entry per image, then the images.
Bytes IconFile(std::span<const qm::res::IconImage> images) {
  std::vector<Bytes> data;
  for (const qm::res::IconImage& image : images) data.push_back(ImageData(image));

  Bytes out;
  PutWord(out, 0);  // reserved
  PutWord(out, 1);  // an icon, not a cursor
  PutWord(out, static_cast<unsigned>(images.size()));
  std::size_t offset = 6 + 16 * images.size();
  for (std::size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<std::uint8_t>(images[i].width));
    out.push_back(static_cast<std::uint8_t>(images[i].height));
    out.push_back(16);  // colours in the palette
    out.push_back(0);   // reserved
    PutWord(out, 1);    // planes
    PutWord(out, 4);    // bits per pixel
    PutLong(out, static_cast<std::uint32_t>(data[i].size()));
    PutLong(out, static_cast<std::uint32_t>(offset));
    offset += data[i].size();
  }
  for (const Bytes& image : data) out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon_file OUTPUT.ico\n");
    return 2;
  }
  const auto images = qm::res::FindIconImages(IDR_MAINFRAME);
  if (images.empty()) {
    std::fprintf(stderr, "icon_file: res/ has no program icon\n");
    return 1;
  }
  const Bytes file = IconFile(images);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "icon_file: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
