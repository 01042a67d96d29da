#pragma once
// The two single-byte code pages of the program: Windows-1252 (ANSI) and code page 437 (OEM).
// Does not handle multi-byte text; the UTF-8 edge lives in text/text_boundary.h.

#include <string>
#include <string_view>

namespace qm {

// Byte-wise Windows-1252 -> code page 437; a character 437 lacks becomes its ASCII look-alike, else '?'.
std::string AnsiToOem(std::string_view windows1252);

// The Unicode code point of a Windows-1252 byte. The five bytes 1252 leaves undefined map to the C1
// control of the same value, so that every byte survives a trip through Unicode.
char32_t Windows1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when 1252 has no such character.
int UnicodeToWindows1252(char32_t codePoint);

}  // namespace qm
