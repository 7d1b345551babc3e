/*
 * Checks IsPlainUtf8 against a table of lines. Empty and ASCII lines count as plain, and so do
 * shortest-form two- and three-byte sequences, surrogate encodings included. Overlong forms, stray
 * or bad trail bytes, sequences cut at the end, and four-byte or longer lead bytes do not.
 */
#include "facts/plain_utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct PlainCase {
  std::string line;
  bool plain;
};

// Prints only the line, so a failing case is named by its text.
void PrintTo(const PlainCase& c, std::ostream* os) { *os << testing::PrintToString(c.line); }

class PlainUtf8Test : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainUtf8Test, TellsLinesThatDecodeCharacterForCharacter) {
  EXPECT_EQ(IsPlainUtf8(GetParam().line), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlainUtf8Test,
    testing::Values(
        PlainCase{"", true}, PlainCase{"<td>plain ASCII markup of any length</td>", true},
        PlainCase{"Столица — «Москва»", true}, PlainCase{"\xED\xA0\x80 surrogate", true},
        PlainCase{"\xC2\x80 and \xE0\xA0\x80, the shortest of their kind", true},
        PlainCase{"\xC0\xBC overlong <", false}, PlainCase{"\xC1\xBF", false},
        PlainCase{"\xE0\x90\xA1 overlong С", false}, PlainCase{"x\x80 stray trail", false},
        PlainCase{"\xF0\x9F\x98\x80 four bytes", false}, PlainCase{"\xD0\x41 bad trail", false},
        PlainCase{"cut \xD0", false}, PlainCase{"cut \xE2\x80", false},
        PlainCase{"\xF8\x88\x80\x80\x80", false}));

}  // namespace
