#include "report/text_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace qm {

namespace {

// Sixteen bytes in one register, through the compiler's vector types (SSE2 or NEON where there is one).
typedef unsigned char Bytes16 __attribute__((vector_size(16)));

// Each byte of the result is 0xFF where that byte of `bytes` is a digit or a comma, else 0.
Bytes16 NumberBytes(Bytes16 bytes) {
  const Bytes16 zero = Bytes16{} + '0';
  const Bytes16 ten = Bytes16{} + 10;
  const Bytes16 comma = Bytes16{} + ',';
  return reinterpret_cast<Bytes16>((bytes - zero) < ten) | reinterpret_cast<Bytes16>(bytes == comma);
}

// The index of the first nonzero byte of a mask from NumberBytes, or 16.
std::size_t FirstHit(Bytes16 hits) {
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
}

}  // namespace

std::size_t FindNumber(std::string_view s, std::size_t from) {
  std::size_t i = from;
  for (; i + 32 <= s.size(); i += 32) {
    Bytes16 first;
    Bytes16 second;
    std::memcpy(&first, s.data() + i, 16);
    std::memcpy(&second, s.data() + i + 16, 16);
    const Bytes16 hitsFirst = NumberBytes(first);
    const Bytes16 hitsSecond = NumberBytes(second);
    const Bytes16 any = hitsFirst | hitsSecond;
    std::uint64_t half[2];
    std::memcpy(half, &any, sizeof half);
    if ((half[0] | half[1]) == 0) continue;
    const std::size_t hit = FirstHit(hitsFirst);
    return hit < 16 ? i + hit : i + 16 + FirstHit(hitsSecond);
  }
  while (i < s.size() && !IsNumber(s[i])) ++i;
  return i;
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
