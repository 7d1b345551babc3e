/*
 * Turns one UTF-8 page line into Windows-1251 in a single pass. Runs of ASCII are copied in
 * blocks, and each multibyte sequence is folded into a 16-bit code and mapped through
 * CodeToWin1251. A bad trail byte or a cut-off sequence abandons the whole line.
 */
#include "text/utf8_decode.h"

#include <cstring>

#include "text/swar.h"
#include "text/win1251.h"

namespace {

bool IsTrail(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string DecodeUtf8Line(std::string_view utf8) {
  // Every sequence yields exactly one byte, so the result is never longer.
  std::string out(utf8.size(), '\0');
  char* dst = out.data();
  const char* at = utf8.data();
  const char* const end = at + utf8.size();
  while (at < end) {
    const std::size_t ascii = AsciiRunLength(at, end);
    std::memcpy(dst, at, ascii);
    dst += ascii;
    at += ascii;
    if (at == end) break;

    const auto lead = static_cast<unsigned char>(*at);
    char16_t code;
    // Example: lead 0xD0 has bit 0x20 clear, so with trail 0x90 it gives (0x10 << 6) | 0x10 =
    // 0x410.
    if ((lead & 0x20) == 0) {
      if (end - at < 2 || !IsTrail(static_cast<unsigned char>(at[1]))) return {};
      code = static_cast<char16_t>(((lead & 0x1F) << 6) | (at[1] & 0x3F));
      at += 2;
    } else {
      if (end - at < 3 || !IsTrail(static_cast<unsigned char>(at[1])) ||
          !IsTrail(static_cast<unsigned char>(at[2]))) {
        return {};
      }
      // A 4-byte lead lands here too: only its low four bits are kept, and the fourth byte is then
      // taken as a new lead.
      code = static_cast<char16_t>(((lead & 0x0F) << 12) | ((at[1] & 0x3F) << 6) | (at[2] & 0x3F));
      at += 3;
    }
    *dst++ = CodeToWin1251(code);
  }
  out.resize(static_cast<std::size_t>(dst - out.data()));
  return out;
}
