// The Windows-1251 code page: the program's working text for Cyrillic.
#pragma once

#include <string>
#include <string_view>

// The Windows-1251 byte for one 16-bit character code, or '?' where the code
// page has no such character (surrogate halves included).
char CodeToWin1251(char16_t code);

// 16-bit text (what the window's controls hold) to working text, '?' for every
// character the code page lacks.
std::string Utf16ToWin1251(std::u16string_view text);

// Working text to UTF-8 for display, messages and file names. The unassigned
// byte 0x98 becomes U+0098, so that distinct texts stay distinct.
std::string Win1251ToUtf8(std::string_view text);
