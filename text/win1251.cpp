/*
 * Maps Windows-1251 bytes to 16-bit codes. ASCII and the letter block are mapped by arithmetic and
 * 0x80..0xBF by a table. A 65536-entry reverse table is built lazily from that forward map.
 * CodeToWin1251 and Utf16ToWin1251 index the reverse table, while Win1251ToUtf8 encodes each
 * forward code as one to three UTF-8 bytes.
 */
#include "text/win1251.h"

#include <array>
#include <cstdint>

namespace {

// Unicode code of each byte 0x80..0xFF; 0x98 is the one unassigned byte.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};
// 0xC0..0xFF are the 64 letters А..я, U+0410..U+044F, in order.
constexpr unsigned kLettersByte = 0xC0;
constexpr char16_t kFirstLetter = 0x0410;
constexpr unsigned kUnassignedByte = 0x98;

char16_t ByteToCode(unsigned char byte) {
  if (byte < 0x80) return byte;
  // Example: 0xC1 gives 0x0410 + 1 = 0x0411.
  if (byte >= kLettersByte) return static_cast<char16_t>(kFirstLetter + (byte - kLettersByte));
  return kHighHalf[byte - 0x80];
}

// Reverse table over all 65536 codes, built once on first use.
struct ReverseTable {
  std::array<char, 0x10000> bytes;
  ReverseTable() {
    bytes.fill('?');
    for (unsigned b = 0; b < 0x100; ++b) {
      // Skipping 0x98 leaves U+0098 mapped to '?' on the way back, although ByteToCode still sends
      // 0x98 forward to U+0098.
      if (b == kUnassignedByte) continue;
      bytes[ByteToCode(static_cast<unsigned char>(b))] = static_cast<char>(b);
    }
  }
};

const ReverseTable& Reverse() {
  // The language initializes a function-local static once, on the first call, even when first
  // calls run concurrently; the 64 KiB table sits in static storage, not on the stack.
  static const ReverseTable table;
  return table;
}

void AppendUtf8(std::string& out, char16_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    // There is no 4-byte branch, since a char16_t never exceeds 0xFFFF.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

char CodeToWin1251(char16_t code) { return Reverse().bytes[code]; }

std::string Utf16ToWin1251(std::u16string_view text) {
  const ReverseTable& table = Reverse();
  std::string out(text.size(), '\0');
  // Length is kept: every 16-bit unit, surrogate halves included, yields exactly one byte.
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = table.bytes[text[i]];
  return out;
}

std::string Win1251ToUtf8(std::string_view text) {
  std::string out;
  // Each byte needs at most three UTF-8 bytes; two per byte covers the Cyrillic letters without
  // regrowth.
  out.reserve(text.size() * 2);
  for (const char c : text) AppendUtf8(out, ByteToCode(static_cast<unsigned char>(c)));
  return out;
}
