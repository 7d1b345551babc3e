/*
 * Checks DecodeUtf8Line, which turns one UTF-8 line into Windows-1251, against a table of named
 * cases run as one parameterised test. The cases pin down three outcomes. Characters the code page
 * has become single bytes. Well-formed characters it lacks, and surrogates, become '?'. Any
 * malformed sequence empties the whole line.
 */
#include "text/utf8_decode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One row of the table: a name that becomes the test's suffix, the input line and the exact bytes
// DecodeUtf8Line must return.
struct DecodeCase {
  std::string name;
  std::string utf8;
  std::string expected;  // Windows-1251
};

// Google Test prints parameters through this, so failure messages show the case name and not raw
// bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeUtf8LineTest : public testing::TestWithParam<DecodeCase> {};

// Whole strings are compared, so an empty expectation checks that the full line was dropped. In
// the Emoji case the 0xF0 lead has bit 0x20 set and is read as a three-byte lead. The fourth byte,
// 0x80, then leads a two-byte sequence whose trail is a space, so the line comes back empty.
TEST_P(DecodeUtf8LineTest, Decodes) {
  EXPECT_EQ(DecodeUtf8Line(GetParam().utf8), GetParam().expected);
}

// Some literals are split in two, as in "1\xC2\xA0" "000", because a hex escape runs on through
// every following hex digit. Without the split, 0, a and b would join the escape. Case names must
// be unique and fit for test names.
INSTANTIATE_TEST_SUITE_P(
    Lines, DecodeUtf8LineTest,
    testing::Values(
        DecodeCase{"Ascii", "<td>Plain ASCII; text</td>", "<td>Plain ASCII; text</td>"},
        DecodeCase{"Empty", "", ""},
        DecodeCase{"Capital", "\xD0\xA1\xD1\x82\xD0\xBE\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0",
                   "\xD1\xF2\xEE\xEB\xE8\xF6\xE0"},
        DecodeCase{"YoAndYo", "\xD0\x81\xD1\x91", "\xA8\xB8"},
        DecodeCase{"EmDash", "a\xE2\x80\x94z", "a\x97z"},
        DecodeCase{"RightQuote", "\xE2\x80\x99", "\x92"},
        DecodeCase{"NoBreakSpace",
                   "1\xC2\xA0"
                   "000",
                   "1\xA0"
                   "000"},
        DecodeCase{"LackedCharacterIsQuestionMark", "\xE4\xB8\xAD|\xC3\xA9", "?|?"},
        DecodeCase{"SurrogateIsQuestionMark", "\xED\xA0\x80", "?"},
        DecodeCase{"LoneLeadAtEnd", "ok\xC3", ""},
        DecodeCase{"CutThreeByteSequence", "ok\xE2\x80", ""},
        DecodeCase{"BadTrailDropsEverything",
                   "a\x80"
                   "b",
                   ""},
        DecodeCase{"Emoji", "\xF0\x9F\x98\x80 smile", ""},
        DecodeCase{"Win1251Bytes", "\xCC\xE8\xF0", ""},
        // Bit 0x20 decides the length, so 0x80..0x9F lead 2-byte sequences and
        // 0xA0..0xBF lead 3-byte ones; overlong forms are accepted.
        DecodeCase{"ContinuationByteAsTwoByteLead", "\x90\x81", "\xA8"},
        DecodeCase{"ContinuationByteAsThreeByteLead", "\xA0\x90\x81", "\xA8"},
        DecodeCase{"OverlongSlash", "\xC0\xAF", "/"},
        DecodeCase{"OverlongThreeByte", "\xE0\x80\xC1", ""},  // 0xC1 is no trail byte
        // The fourth byte leads a 2-byte sequence of its own: 0x80 0x80 is code 0.
        DecodeCase{"FourByteSequenceReadAsThreeBytes", "\xF0\x9F\x98\x80\x80",
                   std::string("?\0", 2)},
        DecodeCase{"LongMixedLine",
                   std::string(100, 'x') + "\xD0\x90" + std::string(37, 'y') + "\xD1\x8F",
                   std::string(100, 'x') + "\xC0" + std::string(37, 'y') + "\xFF"}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

}  // namespace
