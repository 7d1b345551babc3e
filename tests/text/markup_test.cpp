/*
 * Table-driven tests that pin the exact results of ExtractBetween, StripMarkup, TextPos and
 * ContainsText, edge results included. The PrintTo overloads, found by gtest through argument
 * lookup, make failing parameters print as readable text.
 */
#include "text/markup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ExtractCase {
  const char* line;
  const char* start;
  const char* end;
  const char* expected;
};

void PrintTo(const ExtractCase& c, std::ostream* os) {
  *os << "«" << c.line << "» «" << c.start << "» «" << c.end << "»";
}

class ExtractBetweenTest : public testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractBetweenTest, GivesTheDocumentedResult) {
  const ExtractCase& c = GetParam();
  EXPECT_EQ(ExtractBetween(c.line, c.start, c.end), c.expected)
      << "line «" << c.line << "» start «" << c.start << "» end «" << c.end << "»";
}

INSTANTIATE_TEST_SUITE_P(
    Markers, ExtractBetweenTest,
    testing::Values(
        ExtractCase{R"(<a href="/wiki/Chad" title="Chad">Chad</a>)", R"(title=")", R"(">)", "Chad"},
        ExtractCase{R"(x title="A">B title="C">D)", R"(title=")", R"(">)", "A"},
        ExtractCase{R"(<img alt="" src="//img/a.png" width="22" height="15">)", R"(src=")",
                    R"(" width)", "//img/a.png"},
        ExtractCase{R"(<span>title="Q</span>">)", R"(title=")", R"(">)", "Q</span>"},
        ExtractCase{R"(title="">)", R"(title=")", R"(">)", ""},
        ExtractCase{R"(a">b title="c)", R"(title=")", R"(">)", ""},
        // The quote inside the start marker is the first end marker found.
        ExtractCase{R"(<img src="x.png">)", R"(src=")", R"(")", ""},
        // Absent start marker: the result starts at position L, two before the end marker.
        ExtractCase{R"(<td class="a">b</td>)", R"(title=")", R"(">)", R"(ass=")"},
        ExtractCase{R"(abcdefgh">)", R"(title=")", R"(">)", "g"},
        ExtractCase{R"(ab">)", R"(title=")", R"(">)", ""},
        ExtractCase{R"(abcdefg">)", R"(title=")", R"(">)", ""},  // q = L + 1
        ExtractCase{R"(abc">d)", "", R"(">)", "abc"}, ExtractCase{"abc", "", R"(">)", ""},
        ExtractCase{R"(title="x">)", R"(title=")", "", ""},
        ExtractCase{"", R"(title=")", R"(">)", ""},
        // An end marker that begins inside the start marker wins over a later one.
        ExtractCase{"<<a>b>", "<<", "<a", ""},
        // Only the first occurrence of each marker counts.
        ExtractCase{R"(src="one" width src="two" width)", R"(src=")", R"(" width)", "one"},
        // The end marker only before the start marker does not count.
        ExtractCase{R"(" width src="x)", R"(src=")", R"(" width)", ""},
        // Bytes above 0x7F pass unchanged.
        ExtractCase{"title=\"\xD0\xA7\xD0\xB0\xD0\xB4\">", R"(title=")", R"(">)",
                    "\xD0\xA7\xD0\xB0\xD0\xB4"}));

struct StripCase {
  const char* line;
  const char* expected;
};

void PrintTo(const StripCase& c, std::ostream* os) { *os << "«" << c.line << "»"; }

class StripMarkupTest : public testing::TestWithParam<StripCase> {};

TEST_P(StripMarkupTest, RemovesTagsAndEntities) {
  EXPECT_EQ(StripMarkup(GetParam().line), GetParam().expected)
      << "line «" << GetParam().line << "»";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StripMarkupTest,
    testing::Values(StripCase{R"(<td><a href="/wiki/Paris" title="Paris">Paris</a></td>)", "Paris"},
                    StripCase{" <b>Moscow</b> ", " Moscow "}, StripCase{"A&nbsp;B", "AB"},
                    StripCase{"a&#160;b", "ab"}, StripCase{"&lt;b&gt;", "b"},
                    StripCase{"AT&T rocks", "AT"}, StripCase{R"(<a href="x?a=1&b=2">Text</a>)", ""},
                    StripCase{R"(<a href="x?a=1&amp;b=2">Text</a>)", "Text"},
                    StripCase{"<a<b>c", "c"}, StripCase{"x;y>z", "xyz"},
                    StripCase{"1 < 2; 3 > 2", "1  2"}, StripCase{"", ""},
                    StripCase{"unclosed <tag and more", "unclosed "},
                    StripCase{"plain text without delimiters, long enough for a word scan",
                              "plain text without delimiters, long enough for a word scan"},
                    StripCase{"\xD0\x9C<i>\xD0\xBE</i>", "\xD0\x9C\xD0\xBE"}));

// TextPos gives the 1-based position of the first match of its first argument in its second, and 0
// when there is none or the text sought is empty. ContainsText takes the text searched first, and
// an empty text sought counts as absent.
TEST(TextPosTest, FollowsTheSearchRule) {
  EXPECT_EQ(TextPos("b", "abcb"), 2u);
  EXPECT_EQ(TextPos("abcb", "abcb"), 1u);
  EXPECT_EQ(TextPos("x", "abc"), 0u);
  EXPECT_EQ(TextPos("", "abc"), 0u);
  EXPECT_EQ(TextPos("a", ""), 0u);
  EXPECT_EQ(TextPos("B", "abc"), 0u);  // case-sensitive
  EXPECT_FALSE(ContainsText("abc", ""));
  EXPECT_TRUE(ContainsText("abc", "bc"));
}

}  // namespace
