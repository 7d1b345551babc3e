/*
 * Feeds page lines to ScanCountryList and reads back each record's name and flag address. An entry
 * counts only on lines after a region-start marker and before a region-end marker, never on the
 * marker lines themselves. Names are decoded from UTF-8 into the list's single-byte text, while
 * addresses are stored as they are. Scanning appends to whatever the list already holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harvest/country_list_page.h"
#include "text/utf8_decode.h"

namespace {

const std::string kRegionStart = R"(<li><span class="flagicon">)";
const std::string kRegionEnd = R"(<h2><span class="editsection">)";

// One entry line as the list page writes it; `name` is UTF-8.
std::string Entry(const std::string& name, const std::string& address) {
  // The name appears both as the title attribute and as the link text, and the address is the img
  // src.
  return R"(<li><a href="/wiki/x" title=")" + name + R"(">)" + name + R"(</a> <img alt="" src=")" +
         address + R"(" width="22" height="15" /></li>)";
}

using Records = std::vector<std::pair<std::string, std::string>>;

Records Scan(const std::vector<std::string>& lines, CountryList& countries) {
  ScanCountryList(lines, countries);
  Records records;
  // Reads records by index up to CountryCount, so the result is the list's whole content, earlier
  // scans included.
  for (std::int32_t i = 0; i < countries.CountryCount(); ++i) {
    records.emplace_back(countries[i].Name, countries[i].FlagUrl);
  }
  return records;
}

Records Scan(const std::vector<std::string>& lines) {
  CountryList countries;
  return Scan(lines, countries);
}

TEST(CountryListScanTest, TakesEntriesOnlyInsideRegionsAndNeverFromTheStartLine) {
  const std::vector<std::string> page = {
      Entry("Before", "//img/before.png"),
      kRegionStart + Entry("OnStartLine", "//img/start.png"),
      Entry("A", "//img/a.png"),
      "<p>no markers here</p>",
      Entry("B", "//img/b.png"),
      kRegionEnd + Entry("OnEndLine", "//img/end.png"),
      Entry("Between", "//img/between.png"),
      // Both markers: the start rule is tested first, so this opens a region.
      kRegionEnd + kRegionStart,
      Entry("C", "//img/c.png"),
  };
  // The entries Before, OnStartLine, OnEndLine and Between are all left out.
  EXPECT_EQ(Scan(page),
            (Records{{"A", "//img/a.png"}, {"B", "//img/b.png"}, {"C", "//img/c.png"}}));
}

TEST(CountryListScanTest, PageWithoutRegionStartAddsNothing) {
  // An end marker with no start before it opens nothing.
  EXPECT_TRUE(Scan({Entry("A", "//img/a.png"), kRegionEnd, Entry("B", "//img/b.png")}).empty());
  EXPECT_TRUE(Scan({}).empty());
}

TEST(CountryListScanTest, DecodesNamesAndKeepsAddressesRaw) {
  // "Кот-д’Ивуар" in UTF-8; the address keeps its raw UTF-8 and percent escapes.
  const std::string name =
      "\xD0\x9A\xD0\xBE\xD1\x82-\xD0\xB4\xE2\x80\x99\xD0\x98\xD0\xB2\xD1\x83"
      "\xD0\xB0\xD1\x80";
  const std::string address = "//upload/%D0%9A/\xD0\x9A.png";
  // The name comes out as single-byte text, while the address, escapes and raw bytes alike, is
  // copied unchanged.
  EXPECT_EQ(Scan({kRegionStart, Entry(name, address)}),
            (Records{{"\xCA\xEE\xF2-\xE4\x92\xC8\xE2\xF3\xE0\xF0", address}}));
}

TEST(CountryListScanTest, EntryLinesWithoutAUsableNameOrAddressAddNothing) {
  // Each of these lines sits inside a region, but each lacks a name, an address, or a name that
  // decodes.
  const std::vector<std::string> lines = {
      kRegionStart,
      R"(<li>no name markers <img src="//img/a.png" width=22></li>)",
      R"(<li><a title="NoAddress">NoAddress</a></li>)",
      R"(<li><a title="">x</a> <img src="//img/empty-name.png" width="22"></li>)",
      R"(<li><a title="Empty address">x</a> <img src="" width="22"></li>)",
      // Windows-1251 bytes are not UTF-8, so the name decodes to nothing.
      Entry("\xCC\xE8\xF0", "//img/not-utf8.png"),
      // An emoji (four bytes) spoils the whole name.
      Entry("\xF0\x9F\x98\x80 Flag", "//img/emoji.png"),
  };
  EXPECT_EQ(Scan(lines), Records{});
}

TEST(CountryListScanTest, AbsentNameStartMarkerStillGivesAName) {
  // Without "title=\"" the name runs from the 7th character to two before "\">".
  EXPECT_EQ(Scan({kRegionStart, R"(abcdefgh"> <img src="//img/q.png" width="22">)"}),
            (Records{{"g", "//img/q.png"}}));
}

TEST(CountryListScanTest, ScanningTwiceAppendsTheSameRecordsAgain) {
  const std::vector<std::string> page = {kRegionStart, Entry("A", "//img/a.png"),
                                         Entry("B", "//img/b.png"), kRegionEnd};
  CountryList countries;
  Scan(page, countries);
  // The second scan adds both entries again after the first two, with no deduplication.
  EXPECT_EQ(
      Scan(page, countries),
      (Records{
          {"A", "//img/a.png"}, {"B", "//img/b.png"}, {"A", "//img/a.png"}, {"B", "//img/b.png"}}));
  EXPECT_EQ(countries.CountryCount(), 4);
}

TEST(CountryListTest, AddCountryRefusesEmptyTexts) {
  CountryList countries;
  // The address is the first argument and the name the second; if either is empty, the record is
  // dropped.
  countries.AddCountry("", "Name");
  countries.AddCountry("//img/a.png", "");
  EXPECT_EQ(countries.CountryCount(), 0);
  countries.AddCountry("//img/a.png", "Name");
  ASSERT_EQ(countries.CountryCount(), 1);
  EXPECT_EQ(countries[0].Name, "Name");
  EXPECT_EQ(countries[0].FlagUrl, "//img/a.png");
}

}  // namespace
