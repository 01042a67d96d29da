#include "text/text_boundary.h"

#include <algorithm>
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

// The index of the first byte in text at or after `from` that is above 127 or, when `orNul`, is NUL; or
// text.size(). Reports are nearly all ASCII, which is the same in both encodings, so the scan looks at eight
// bytes at a time.
std::size_t FirstHighByte(std::string_view text, std::size_t from, bool orNul = false) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t i = from;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    // word - kOnes sets a byte's high bit where that byte is 0 (or a lower byte was): a hint to stop,
    // which the bytes themselves then settle.
    if (((orNul ? word | (word - kOnes) : word) & kHighBits) != 0) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80 && !(orNul && text[i] == '\0')) ++i;
  return i;
}

bool IsLoneLf(std::string_view text, std::size_t lf) {
  return lf == 0 || text[lf - 1] != '\r';
}

// The UTF-8 bytes of one Windows-1252 character: 1, 2 or 3.
std::size_t Utf8Length(char32_t codePoint) {
  return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : 3;
}

char* PutUtf8(char* out, char32_t codePoint) {
  if (codePoint < 0x80) {
    *out++ = static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    *out++ = static_cast<char>(0xC0u | (codePoint >> 6));
    *out++ = static_cast<char>(0x80u | (codePoint & 0x3Fu));
  } else {
    // Every Windows-1252 character lies in the Basic Multilingual Plane.
    *out++ = static_cast<char>(0xE0u | (codePoint >> 12));
    *out++ = static_cast<char>(0x80u | ((codePoint >> 6) & 0x3Fu));
    *out++ = static_cast<char>(0x80u | (codePoint & 0x3Fu));
  }
  return out;
}

}  // namespace

std::string_view DropByteOrderMark(std::string_view utf8) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
  return utf8;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  utf8 = DropByteOrderMark(utf8);
  // ASCII is the same in both: one scan and one copy.
  const std::size_t firstHigh = FirstHighByte(utf8, 0, true);
  if (firstHigh == utf8.size() || utf8[firstHigh] == '\0') return std::string(utf8.substr(0, firstHigh));
  utf8 = UpToNul(utf8);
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

void AppendAnsiAsUtf8(std::string& utf8, std::string_view ansi) {
  // An ASCII text, as nearly every summary is, is its own UTF-8: one scan and one copy.
  const std::size_t firstHigh = FirstHighByte(ansi, 0, true);
  if (firstHigh == ansi.size() || ansi[firstHigh] == '\0') {
    utf8.append(ansi, 0, firstHigh);
    return;
  }
  ansi = UpToNul(ansi);
  std::size_t size = firstHigh;
  for (const char c : ansi.substr(firstHigh))
    size += Utf8Length(Windows1252ToUnicode(static_cast<unsigned char>(c)));
  const std::size_t start = utf8.size();
  utf8.resize(start + size);
  char* out = utf8.data() + start;
  // Runs of ASCII are copied whole, each character above them converted alone.
  for (std::size_t pos = 0; pos < ansi.size();) {
    const std::size_t high = FirstHighByte(ansi, pos);
    out = std::copy(ansi.data() + pos, ansi.data() + high, out);
    if (high == ansi.size()) break;
    out = PutUtf8(out, Windows1252ToUnicode(static_cast<unsigned char>(ansi[high])));
    pos = high + 1;
  }
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string utf8;
  AppendAnsiAsUtf8(utf8, ansi);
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
