/*
 * Finds the palette image of exactly the asked width and turns it into 32-bit pixels; nothing is
 * scaled here.
 */
#include "platform/qt/program_icon.h"

#include "res/templates.h"

namespace qm::qt {

QImage IconImage(int resourceId, int size) {
  for (const res::IconImage& image : res::FindIconImages(resourceId)) {
    if (image.width != size) continue;
    QImage result(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const auto at = static_cast<std::size_t>(y * image.width + x);
        const std::uint32_t colour = image.palette[image.pixels[at] & 0x0Fu];
        // A non-zero mask value makes the pixel fully transparent; otherwise alpha 0xFF is set
        // over the palette colour.
        result.setPixel(x, y, image.mask[at] != 0 ? 0u : (0xFF000000u | colour));
      }
    }
    return result;
  }
  return {};
}

}  // namespace qm::qt
