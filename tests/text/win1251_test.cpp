/*
 * Checks the Windows-1251 table behind Win1251ToUtf8, CodeToWin1251 and Utf16ToWin1251 against the
 * system's iconv. The first test walks all 256 bytes in both directions. The second walks every
 * 16-bit code and expects '?' wherever iconv finds no byte. The third converts whole strings. Each
 * Iconv holds one conversion descriptor, reused for every single-character conversion in its test.
 */
#include "text/win1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

namespace {

// The system's own converter, as the yardstick for the code page table.
class Iconv {
 public:
  // iconv_open reports failure by returning (iconv_t)-1; ok() and the destructor test for that
  // value.
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Takes the input by value because iconv needs a non-const char* to advance. Any iconv failure
  // gives nullopt, which these tests read as an unmapped character. Sixteen output bytes hold any
  // one converted character.
  std::optional<std::string> Convert(std::string in) {
    // Resets the descriptor's shift state so an earlier failed call cannot affect this conversion.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char out[16];
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(out, static_cast<std::size_t>(outPtr - out));
  }

 private:
  iconv_t cd_;
};

TEST(Win1251Test, TableAgreesWithTheSystemConverterForAllBytes) {
  Iconv toUtf8("UTF-8", "CP1251");
  Iconv toUtf16("UTF-16LE", "CP1251");
  ASSERT_TRUE(toUtf8.ok() && toUtf16.ok());
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::optional<std::string> expected = toUtf8.Convert(byte);
    if (!expected) {
      EXPECT_EQ(b, 0x98) << "only 0x98 is unassigned";
      // Decoding keeps byte 0x98 as code 0x0098, as ConvertsWholeTexts shows, but the reverse
      // lookup must answer '?' for that code.
      EXPECT_EQ(CodeToWin1251(0x0098), '?');
      continue;
    }
    EXPECT_EQ(Win1251ToUtf8(byte), *expected) << "byte " << b;
    const std::string utf16 = *toUtf16.Convert(byte);
    // Rebuilds the UTF-16 code unit from its two bytes, low byte first.
    const auto code = static_cast<char16_t>(static_cast<unsigned char>(utf16[0]) |
                                            static_cast<unsigned char>(utf16[1]) << 8);
    EXPECT_EQ(CodeToWin1251(code), static_cast<char>(b)) << "code " << static_cast<unsigned>(code);
  }
}

TEST(Win1251Test, CodesTheTableLacksBecomeQuestionMarks) {
  Iconv fromUtf16("CP1251", "UTF-16LE");
  ASSERT_TRUE(fromUtf16.ok());
  int mapped = 0;
  for (unsigned code = 0; code < 0x10000; ++code) {
    const char c = CodeToWin1251(static_cast<char16_t>(code));
    // iconv takes no lone surrogate as UTF-16LE input, so here only the table is checked.
    if (code >= 0xD800 && code < 0xE000) {
      EXPECT_EQ(c, '?');
      continue;
    }
    const std::string in{static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)};
    const std::optional<std::string> expected = fromUtf16.Convert(in);
    if (expected) {
      ++mapped;
      EXPECT_EQ(std::string(1, c), *expected) << "code " << static_cast<unsigned>(code);
    } else if (code != '?') {
      EXPECT_EQ(c, '?') << "code " << static_cast<unsigned>(code);
    }
  }
  // 256 bytes less the one unassigned byte give the 255 codes iconv can convert.
  EXPECT_EQ(mapped, 255);
}

TEST(Win1251Test, ConvertsWholeTexts) {
  EXPECT_EQ(Utf16ToWin1251(u"Кот-д’Ивуар"), "\xCA\xEE\xF2-\xE4\x92\xC8\xE2\xF3\xE0\xF0");
  EXPECT_EQ(Utf16ToWin1251(u"Папуа — Новая Гвинея"),
            "\xCF\xE0\xEF\xF3\xE0 \x97 \xCD\xEE\xE2\xE0\xFF \xC3\xE2\xE8\xED\xE5\xFF");
  // Each UTF-16 unit becomes one '?': two characters outside the code page plus the two halves of
  // a surrogate pair make four.
  EXPECT_EQ(Utf16ToWin1251(u"日本\xD83D\xDE00"), "????");
  EXPECT_EQ(Win1251ToUtf8("\xD1\xF2\xEE\xEB\xE8\xF6\xE0"), "Столица");
  EXPECT_EQ(Win1251ToUtf8("\x98"), "\xC2\x98");
}

}  // namespace
