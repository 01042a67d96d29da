// The engine's ANSI to OEM table against the system's own CharToOemA, under code pages 1252 and 437.
// The Linux program and quillmark-quick use the table, the Windows program CharToOemA: their texts differ
// exactly on the bytes listed here.

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "text/code_page.h"

#include <windows.h>

#include "platform/win32/windows_names.h"

// Where the system's best fit differs: it maps these to the positions of 437's glyphs in the control
// range (a bell for the bullet) or to other stand-ins; the engine keeps a printable look-alike or '?'.
const std::map<unsigned char, unsigned char> kEngineOwnChoices = {
    {0x84, '"'}, {0x87, '+'}, {0x91, '\''}, {0x95, '*'}, {0xA4, '?'}, {0xA6, '|'},
    {0xA7, '?'}, {0xAF, '-'}, {0xB6, '?'},  {0xBE, '?'}, {0xDE, '?'}, {0xFE, '?'},
};

TEST(Win32CodePage, EngineTableMatchesCharToOemButForItsLookAlikes) {
  ASSERT_EQ(GetACP(), 1252u);
  ASSERT_EQ(GetOEMCP(), 437u);
  for (int value = 1; value < 256; ++value) {
    const auto ansi = static_cast<unsigned char>(value);
    const char text[2] = {static_cast<char>(ansi), '\0'};
    char oem[2] = {};
    CharToOemA(text, oem);
    const std::string ours = qm::AnsiToOem(std::string(1, text[0]));
    ASSERT_EQ(ours.size(), 1u);
    const auto engine = static_cast<unsigned char>(ours[0]);
    const auto system = static_cast<unsigned char>(oem[0]);
    if (auto own = kEngineOwnChoices.find(ansi); own != kEngineOwnChoices.end()) {
      EXPECT_EQ(engine, own->second) << "byte " << value;
      EXPECT_NE(system, engine) << "byte " << value << ": the system now agrees";
    } else {
      EXPECT_EQ(engine, system) << "byte " << value;
    }
  }
}
