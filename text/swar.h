// Byte scanning eight bytes at a time in plain portable C++ (no intrinsics).
#pragma once

#include <cstdint>
#include <cstring>

namespace swar_detail {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

inline std::uint64_t Load8(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// High bit set in every byte of `word` that is zero (may also flag a 0x01 byte
// directly above a zero one, which only ever causes a byte-wise recheck).
inline std::uint64_t ZeroBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighs; }

}  // namespace swar_detail

// First position in [at, end) holding one of the four bytes, or `end`.
inline const char* FindAnyOf4(const char* at, const char* end, char a, char b, char c, char d) {
  using namespace swar_detail;
  const std::uint64_t ma = kOnes * static_cast<unsigned char>(a);
  const std::uint64_t mb = kOnes * static_cast<unsigned char>(b);
  const std::uint64_t mc = kOnes * static_cast<unsigned char>(c);
  const std::uint64_t md = kOnes * static_cast<unsigned char>(d);
  while (end - at >= 8) {
    const std::uint64_t w = Load8(at);
    if (ZeroBytes(w ^ ma) | ZeroBytes(w ^ mb) | ZeroBytes(w ^ mc) | ZeroBytes(w ^ md)) break;
    at += 8;
  }
  for (; at < end; ++at) {
    if (*at == a || *at == b || *at == c || *at == d) return at;
  }
  return end;
}

// Length of the leading run of bytes below 0x80 in [at, end).
inline std::size_t AsciiRunLength(const char* at, const char* end) {
  using namespace swar_detail;
  const char* const begin = at;
  while (end - at >= 8 && (Load8(at) & kHighs) == 0) at += 8;
  while (at < end && static_cast<unsigned char>(*at) < 0x80) ++at;
  return static_cast<std::size_t>(at - begin);
}
