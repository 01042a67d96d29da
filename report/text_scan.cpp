#include "report/text_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm {

namespace {

// QM_SCAN_WITHOUT_VECTORS takes the word path on any build, so that a native test covers it too.
#if (defined(__SSE2__) || defined(__ARM_NEON)) && !defined(QM_SCAN_WITHOUT_VECTORS)
// Sixteen bytes in one register, through the compiler's vector types.
typedef unsigned char Bytes16 __attribute__((vector_size(16)));

// Each byte of the result is 0xFF where that byte of `bytes` is a digit or a comma, else 0.
Bytes16 NumberBytes(Bytes16 bytes) {
  const Bytes16 zero = Bytes16{} + '0';
  const Bytes16 ten = Bytes16{} + 10;
  const Bytes16 comma = Bytes16{} + ',';
  return reinterpret_cast<Bytes16>((bytes - zero) < ten) | reinterpret_cast<Bytes16>(bytes == comma);
}

// The index of the first nonzero byte of a mask such as NumberBytes gives (each byte 0 or 0xFF), or 16.
std::size_t FirstHit(Bytes16 hits) {
#if defined(__SSE2__)
  // One bit for each byte, and one more above them for a mask with none.
  const auto bits = static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(hits)));
  return static_cast<std::size_t>(std::countr_zero(bits | 0x10000u));
#else
  std::uint64_t half[2];
  std::memcpy(half, &hits, sizeof half);
  for (std::size_t i = 0; i < 2; ++i) {
    if (half[i] == 0) continue;
    if constexpr (std::endian::native == std::endian::little) {
      return i * 8 + static_cast<std::size_t>(std::countr_zero(half[i])) / 8;
    }
    for (std::size_t j = 0; j < 16; ++j) {
      if (hits[j] != 0) return j;
    }
  }
  return 16;
#endif
}

// The first index at or after `from` whose byte is a digit or a comma, or s.size().
[[gnu::always_inline]] inline std::size_t FindNumber(std::string_view s, std::size_t from) {
  std::size_t i = from;
  for (; i + 16 <= s.size(); i += 16) {
    Bytes16 block;
    std::memcpy(&block, s.data() + i, 16);
    const std::size_t hit = FirstHit(NumberBytes(block));
    if (hit < 16) return i + hit;
  }
  while (i < s.size() && !IsNumber(s[i])) ++i;
  return i;
}
#else
// Without a vector unit (WebAssembly without its SIMD, which not every browser has), eight bytes in one
// 64-bit word, each tested exactly by arithmetic on its low seven bits.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kLow7 = kOnes * 0x7F;
constexpr std::uint64_t kHigh = kOnes * 0x80;

// The high bit of each byte of the word that is a digit or a comma.
std::uint64_t NumberBits(std::uint64_t word) {
  const std::uint64_t low = word & kLow7;
  // Above '0' - 1 and below '9' + 1, each byte apart: no sum or difference leaves its byte.
  const std::uint64_t digit = (kOnes * (127 + '9' + 1) - low) & ~word & (low + kOnes * (127 - ('0' - 1)));
  const std::uint64_t notComma = word ^ (kOnes * ',');
  const std::uint64_t comma = ~(((notComma & kLow7) + kLow7) | notComma | kLow7);
  return (digit | comma) & kHigh;
}

[[gnu::always_inline]] inline std::size_t FindNumber(std::string_view s, std::size_t from) {
  std::size_t i = from;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, s.data() + i, 8);
    const std::uint64_t hits = NumberBits(word);
    if (hits == 0) continue;
    if constexpr (std::endian::native == std::endian::little) {
      return i + static_cast<std::size_t>(std::countr_zero(hits)) / 8;
    }
    break;  // the bytes below find it
  }
  while (i < s.size() && !IsNumber(s[i])) ++i;
  return i;
}
#endif

}  // namespace

NumberRun FindNumberRun(std::string_view s, std::size_t from) {
  const std::size_t start = FindNumber(s, from);
  // A figure is a few bytes: a loop whose branches the processor predicts ends it sooner than a block
  // scan, whose steps wait on each other.
  std::size_t end = start;
  while (end < s.size() && IsNumber(s[end])) ++end;
  return {start, end};
}

// Eight bytes at a time: the byte loop is not vectorised at the project's optimisation level.
bool IsAscii(std::string_view s) {
  std::uint64_t highBits = 0;
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, s.data() + i, 8);
    highBits |= word;
  }
  for (; i < s.size(); ++i) highBits |= static_cast<unsigned char>(s[i]);
  return (highBits & 0x8080808080808080ULL) == 0;
}

}  // namespace qm
