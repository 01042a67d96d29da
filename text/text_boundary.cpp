#include "text/text_boundary.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/code_page.h"

namespace qm::text {
namespace {

std::string_view UpToNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0u) == 0x80u;
}

// Decodes one UTF-8 character at text[pos]. Returns the code point and sets `used` to the bytes read;
// an ill-formed sequence returns -1 with `used` covering its longest well-formed start (at least one
// byte), so that a broken sequence costs one '?' and never swallows the character after it.
long DecodeOne(std::string_view text, std::size_t pos, std::size_t& used) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  used = 1;
  if (lead < 0x80) return lead;
  std::size_t length = 0;
  char32_t codePoint = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte, narrowed against overlongs
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return -1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (pos + i >= text.size()) return -1;
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (i == 1 ? (byte < low || byte > high) : !IsContinuation(byte)) return -1;
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
    used = i + 1;
  }
  return static_cast<long>(codePoint);
}

// The index of the first byte above 127 in text at or after `from`, or text.size(). Reports are nearly all
// ASCII, which is the same in both encodings, so the scan looks at eight bytes at a time.
std::size_t FirstHighByte(std::string_view text, std::size_t from) {
  std::size_t i = from;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    if ((word & 0x8080808080808080ULL) != 0) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

bool IsLoneLf(std::string_view text, std::size_t lf) {
  return lf == 0 || text[lf - 1] != '\r';
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0u | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80u | (codePoint & 0x3Fu)));
  } else {
    // Every Windows-1252 character lies in the Basic Multilingual Plane.
    out.push_back(static_cast<char>(0xE0u | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80u | ((codePoint >> 6) & 0x3Fu)));
    out.push_back(static_cast<char>(0x80u | (codePoint & 0x3Fu)));
  }
}

}  // namespace

std::string_view DropByteOrderMark(std::string_view utf8) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
  return utf8;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  utf8 = UpToNul(DropByteOrderMark(utf8));
  std::string ansi;
  ansi.reserve(utf8.size());  // never longer than its UTF-8 form
  std::size_t used = 0;
  for (std::size_t pos = 0; pos < utf8.size(); pos += used) {
    const std::size_t high = FirstHighByte(utf8, pos);
    ansi.append(utf8, pos, high - pos);
    pos = high;
    if (pos == utf8.size()) break;
    const long codePoint = DecodeOne(utf8, pos, used);
    const int byte = codePoint < 0 ? -1 : UnicodeToWindows1252(static_cast<char32_t>(codePoint));
    ansi.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return ansi;
}

std::string AnsiToUtf8(std::string_view ansi) {
  ansi = UpToNul(ansi);
  std::size_t size = 0;
  for (const char c : ansi) {
    const char32_t codePoint = Windows1252ToUnicode(static_cast<unsigned char>(c));
    size += codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : 3;
  }
  std::string utf8;
  utf8.reserve(size);
  for (const char c : ansi) AppendUtf8(utf8, Windows1252ToUnicode(static_cast<unsigned char>(c)));
  return utf8;
}

std::string LfToCrLf(std::string_view text, std::size_t spare) {
  constexpr std::size_t npos = std::string_view::npos;
  std::size_t loneLfs = 0;
  for (std::size_t lf = text.find('\n'); lf != npos; lf = text.find('\n', lf + 1)) {
    if (IsLoneLf(text, lf)) ++loneLfs;
  }
  std::string out;
  out.reserve(text.size() + loneLfs + spare);
  std::size_t copied = 0;
  for (std::size_t lf = text.find('\n'); lf != npos; lf = text.find('\n', lf + 1)) {
    if (!IsLoneLf(text, lf)) continue;
    out.append(text, copied, lf - copied);
    out.push_back('\r');
    copied = lf;  // the LF itself goes with the next run
  }
  out.append(text, copied);
  return out;
}

std::string FromPlatform(std::string_view utf8) {
  return LfToCrLf(Utf8ToAnsi(utf8));
}

std::string ToPlatform(std::string_view ansi) {
  return AnsiToUtf8(ansi);
}

}  // namespace qm::text
