// Decoding of page lines, which arrive in UTF-8, into working text.
#pragma once

#include <string>
#include <string_view>

// UTF-8 to Windows-1251 by the page reader's rules: bit 0x20 of a lead byte
// above 0x7F chooses a 2-byte (clear) or 3-byte (set) sequence, only the
// payload bits count (overlong forms pass), a 4-byte sequence is read as a
// 3-byte one, and a trail byte outside 0x80..0xBF or a sequence cut off by the
// end makes the whole result empty. Characters Windows-1251 lacks become '?'.
// Source literals, being valid UTF-8 of the 16-bit range, convert with it too.
std::string DecodeUtf8Line(std::string_view utf8);
