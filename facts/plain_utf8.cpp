/*
 * Skips each ASCII run with AsciiRunLength, then checks one multi-byte sequence by its lead byte,
 * failing at the first byte that cannot start a 2- or 3-byte sequence in shortest form.
 */
#include "facts/plain_utf8.h"

#include "text/swar.h"

namespace {

bool IsTrail(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

bool IsPlainUtf8(std::string_view line) {
  const char* at = line.data();
  const char* const end = at + line.size();
  while (true) {
    at += AsciiRunLength(at, end);
    if (at == end) return true;
    const auto lead = static_cast<unsigned char>(*at);
    if (lead >= 0xC2 && lead <= 0xDF) {
      if (end - at < 2 || !IsTrail(at[1])) return false;
      at += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      if (end - at < 3 || !IsTrail(at[1]) || !IsTrail(at[2])) return false;
      // After E0 the second byte must be A0 or more; E0 80 80 would spell a code that fits in two
      // bytes.
      if (lead == 0xE0 && static_cast<unsigned char>(at[1]) < 0xA0) return false;  // overlong
      at += 3;
    } else {
      return false;  // a stray trail byte, an overlong 2-byte lead or a 4-byte sequence
    }
  }
}
