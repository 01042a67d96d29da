/*
 * Supplies the program icon as two constant images, one of 32 and one of 16 pixels a side. Parse
 * checks each drawing and splits it into palette indices and a transparency mask, kProgramIcon
 * joins the results with the shared palette, and FindIconImages hands out views of them. Those
 * views refer to objects that live for the whole run, so a caller may keep them.
 */
#include <array>
#include <string_view>

#include "res/resource.h"
#include "res/templates.h"

// Icon 128, a quill pen over a pool of ink, drawn as character art: each character is a palette index in
// hexadecimal, and '.' is a transparent pixel. The art is turned into pixel and mask arrays at compile time.

namespace qm::res {
namespace {

// The standard 16-colour palette, in the order of a 4-bit Windows bitmap.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// clang-format off
constexpr std::string_view kArt32[32] = {
    "................................",
    "................................",
    "............................8...",
    "..........................080...",
    "........................008F0...",
    "......................00F8FF0...",
    ".....................0FF8FF0....",
    "....................077877F0....",
    "..................00F78F7770....",
    ".................00FF8FFF70.....",
    ".................0FF8FFFFF0.....",
    "................077877FFF0......",
    "...............0F78F777F0.......",
    "..............0FF8FFF7770.......",
    ".............00F8FFFFF70........",
    ".............0F87FFFF00.........",
    "............078777FF00..........",
    "............08FF7700............",
    "...........08FFF00..............",
    "...........87000................",
    "..........800...................",
    ".........8......................",
    ".....0..8.......................",
    ".....038........................",
    "....0333........................",
    "....03300.......................",
    "....000.........................",
    ".44044444.......................",
    "4444444444......................",
    ".44444444.......................",
    "................................",
    "................................",
};

// A drawing of its own rather than a reduction of the large one, so a change to either has to be
// repeated in the other by hand.
constexpr std::string_view kArt16[16] = {
    "................",
    ".............88.",
    "............88..",
    "..........0880..",
    ".........08870..",
    "........088F0...",
    ".......088700...",
    ".......88F00....",
    "......8870......",
    ".....8800.......",
    "....88..........",
    "..088...........",
    "..00............",
    ".404............",
    "44444...........",
    "................",
};
// clang-format on

template <std::size_t N>
struct Bitmap {
  // Both arrays hold one byte per pixel, so N = 32 gives 1024 entries in each.
  std::array<std::uint8_t, N * N> pixels{};
  std::array<std::uint8_t, N * N> mask{};
};

constexpr int PaletteIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Upper case only: 'F' gives 5 + 10 = 15, while 'f' falls through to the throw.
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw "icon art holds a character that is no palette index";  // stops the build, never runs
}

// N is deduced from the number of rows, and every row must also be N characters wide, so only
// square art compiles.
template <std::size_t N>
constexpr Bitmap<N> Parse(const std::string_view (&art)[N]) {
  Bitmap<N> bitmap;
  for (std::size_t y = 0; y < N; ++y) {
    if (art[y].size() != N) throw "icon art row of the wrong width";
    for (std::size_t x = 0; x < N; ++x) {
      const char c = art[y][x];
      // Rows follow one another from the top: in the large art, column 3 of row 1 lands at 1 * 32
      // + 3 = 35.
      const auto at = y * N + x;
      bitmap.mask[at] = c == '.' ? 1 : 0;
      // A transparent pixel stores index 0, the same as a black one drawn as '0'; only the mask
      // tells them apart.
      bitmap.pixels[at] = static_cast<std::uint8_t>(c == '.' ? 0 : PaletteIndex(c));
    }
  }
  return bitmap;
}

// Declaring the results constexpr forces Parse to run in the compiler, which is what turns its
// throws into build errors.
constexpr Bitmap<32> kBig = Parse(kArt32);
constexpr Bitmap<16> kSmall = Parse(kArt16);

constexpr IconImage kProgramIcon[] = {
    {32, 32, kPalette, kBig.pixels, kBig.mask},
    {16, 16, kPalette, kSmall.pixels, kSmall.mask},
};

}  // namespace

std::span<const IconImage> FindIconImages(int id) {
  if (id == IDR_MAINFRAME) return kProgramIcon;
  return {};
}

}  // namespace qm::res
