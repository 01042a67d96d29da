#include "text/code_page.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qm {
namespace {

// The characters of code page 437's bytes 0x80 to 0xFF, and of Windows-1252's bytes 0x80 to 0x9F (0 where
// it has none; from 0xA0 on a 1252 byte is the Latin-1 character of the same value).
// clang-format off
constexpr char32_t kCodePage437[128] = {
    0xC7,   0xFC,   0xE9,   0xE2,   0xE4,   0xE0,   0xE5,   0xE7,    // 80
    0xEA,   0xEB,   0xE8,   0xEF,   0xEE,   0xEC,   0xC4,   0xC5,    // 88
    0xC9,   0xE6,   0xC6,   0xF4,   0xF6,   0xF2,   0xFB,   0xF9,    // 90
    0xFF,   0xD6,   0xDC,   0xA2,   0xA3,   0xA5,   0x20A7, 0x192,   // 98
    0xE1,   0xED,   0xF3,   0xFA,   0xF1,   0xD1,   0xAA,   0xBA,    // A0
    0xBF,   0x2310, 0xAC,   0xBD,   0xBC,   0xA1,   0xAB,   0xBB,    // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x3B1,  0xDF,   0x393,  0x3C0,  0x3A3,  0x3C3,  0xB5,   0x3C4,   // E0
    0x3A6,  0x398,  0x3A9,  0x3B4,  0x221E, 0x3C6,  0x3B5,  0x2229,  // E8
    0x2261, 0xB1,   0x2265, 0x2264, 0x2320, 0x2321, 0xF7,   0x2248,  // F0
    0xB0,   0x2219, 0xB7,   0x221A, 0x207F, 0xB2,   0x25A0, 0xA0,    // F8
};
constexpr char32_t kWindows1252From80[32] = {
    0x20AC, 0,      0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0,      0x17D,  0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0,      0x17E,  0x178,   // 98
};
// clang-format on

// What the Windows-1252 characters that 437 lacks become: the ASCII character they look like, or '?'.
constexpr std::pair<unsigned char, char> kStandIns[] = {
    {0x80, '?'},  {0x81, '?'},  {0x82, ','}, {0x84, '"'}, {0x85, '.'}, {0x86, '+'}, {0x87, '+'}, {0x88, '^'},
    {0x89, '%'},  {0x8A, 'S'},  {0x8B, '<'}, {0x8C, 'O'}, {0x8D, '?'}, {0x8E, 'Z'}, {0x8F, '?'}, {0x90, '?'},
    {0x91, '\''}, {0x92, '\''}, {0x93, '"'}, {0x94, '"'}, {0x95, '*'}, {0x96, '-'}, {0x97, '-'}, {0x98, '~'},
    {0x99, 'T'},  {0x9A, 's'},  {0x9B, '>'}, {0x9C, 'o'}, {0x9D, '?'}, {0x9E, 'z'}, {0x9F, 'Y'}, {0xA4, '?'},
    {0xA6, '|'},  {0xA7, '?'},  {0xA8, '"'}, {0xA9, 'c'}, {0xAD, '-'}, {0xAE, 'r'}, {0xAF, '-'}, {0xB3, '3'},
    {0xB4, '\''}, {0xB6, '?'},  {0xB8, ','}, {0xB9, '1'}, {0xBE, '?'}, {0xC0, 'A'}, {0xC1, 'A'}, {0xC2, 'A'},
    {0xC3, 'A'},  {0xC8, 'E'},  {0xCA, 'E'}, {0xCB, 'E'}, {0xCC, 'I'}, {0xCD, 'I'}, {0xCE, 'I'}, {0xCF, 'I'},
    {0xD0, 'D'},  {0xD2, 'O'},  {0xD3, 'O'}, {0xD4, 'O'}, {0xD5, 'O'}, {0xD7, 'x'}, {0xD8, 'O'}, {0xD9, 'U'},
    {0xDA, 'U'},  {0xDB, 'U'},  {0xDD, 'Y'}, {0xDE, '?'}, {0xE3, 'a'}, {0xF0, 'd'}, {0xF5, 'o'}, {0xF8, 'o'},
    {0xFD, 'y'},  {0xFE, '?'},
};

// The OEM byte of each ANSI byte, worked out from the two code pages' characters.
std::array<int, 256> ExpectedOem() {
  std::array<int, 256> oem{};
  oem.fill(-1);
  for (int b = 0; b < 0x80; ++b) oem[static_cast<std::size_t>(b)] = b;
  for (int b = 0x80; b < 0x100; ++b) {
    const char32_t character = b < 0xA0 ? kWindows1252From80[b - 0x80] : static_cast<char32_t>(b);
    for (int i = 0; i < 128; ++i) {
      if (character != 0 && kCodePage437[i] == character) oem[static_cast<std::size_t>(b)] = 0x80 + i;
    }
  }
  for (const auto& [ansi, standIn] : kStandIns) {
    EXPECT_EQ(oem[ansi], -1) << "byte " << int{ansi} << " is in code page 437";
    oem[ansi] = static_cast<unsigned char>(standIn);
  }
  return oem;
}

TEST(CodePage, EveryByteBecomesIts437ByteOrAStandIn) {
  const std::array<int, 256> expected = ExpectedOem();
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string oem = AnsiToOem(all);  // one text: a NUL is converted, not an end
  ASSERT_EQ(oem.size(), 256u);
  for (std::size_t b = 0; b < 256; ++b) {
    ASSERT_NE(expected[b], -1) << "byte " << b << " has no expected OEM byte";
    EXPECT_EQ(static_cast<unsigned char>(oem[b]), expected[b]) << "byte " << b;
  }
}

TEST(CodePage, EveryWindows1252ByteIsItsCharacterBothWays) {
  for (int b = 0; b < 256; ++b) {
    const char32_t listed = b >= 0x80 && b < 0xA0 ? kWindows1252From80[b - 0x80] : static_cast<char32_t>(b);
    // A byte 1252 leaves undefined stands for the C1 control of its value, so that it survives the trip.
    const char32_t character = listed != 0 || b == 0 ? listed : static_cast<char32_t>(b);
    EXPECT_EQ(Windows1252ToUnicode(static_cast<unsigned char>(b)), character) << "byte " << b;
    EXPECT_EQ(UnicodeToWindows1252(character), b) << "byte " << b;
  }
  for (const char32_t outside : {char32_t{0x100}, char32_t{0x2015}, char32_t{0x20AD}, char32_t{0x1F600}}) {
    EXPECT_EQ(UnicodeToWindows1252(outside), -1) << static_cast<unsigned>(outside);
  }
}

}  // namespace
}  // namespace qm
