#pragma once
// The resources themselves: dialog templates 100 and 102, string 101 and icon 128, as data that every
// platform reads. Nothing here creates a window or an icon.

#include <cstdint>
#include <span>
#include <string_view>

#include "res/dialog_template.h"

namespace qm::res {

// The template of the given number; throws std::out_of_range for a number that has none.
const DialogTemplate& FindDialogTemplate(int id);
// The same, or nullptr when the number has no template.
const DialogTemplate* TryFindDialogTemplate(int id);

// The string of the string table with the given number, or an empty view when there is none.
std::string_view LoadStringResource(int id);

// One image of an icon: 16 colours, one palette index (0 to 15) per pixel, and an AND mask.
struct IconImage {
  int width, height;
  std::span<const std::uint32_t> palette;  // 16 colours, 0x00RRGGBB, the standard 16-colour palette
  std::span<const std::uint8_t> pixels;    // width * height indices, row by row from the top row
  std::span<const std::uint8_t> mask;      // width * height bytes, 1 = transparent (the AND mask bit set)
};

// The images of the icon with the given number (the large one first), or an empty span when there is none.
std::span<const IconImage> FindIconImages(int id);

}  // namespace qm::res
