/*
 * Exercises Catalog, which answers request targets from a data directory of places and images,
 * through the page readers in page_reading. One suite shares a Catalog whose flag and coat files
 * are answered only for indices 0, 108, 175 and 258. It checks the list page, every article, the
 * accepted spellings of a title and the status codes for other targets. Two further tests give
 * LoadPlaces and the Catalog constructor broken input and expect std::runtime_error.
 */
#include "tools/encyclopedia/catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "page_reading.h"
#include "standin_data.h"
#include "text/utf8_decode.h"
#include "tools/encyclopedia/places.h"
#include "web/encyclopedia.h"

namespace {

// An absolute-form target with an explicit port 80, as a request to a proxy carries it.
const std::string kListTarget =
    "http://" + std::string(kEncyclopediaHost) + ":80" + std::string(kCountryListPath);

// The title bytes go in unchanged, so callers choose raw UTF-8, raw Windows-1251 or percent
// escapes.
std::string ArticleTarget(std::string_view title) {
  return "http://ru.wikipedia.org:80/wiki/" + std::string(title);
}

// Pads the index to three digits: 5 gives "005.png", 175 gives "175.png".
std::string PngName(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.png", index);
  return name;
}

// The path of a protocol-relative address on the image host.
std::string ImageTarget(const std::string& address) {
  EXPECT_TRUE(address.starts_with("//upload.wikimedia.org/")) << address;
  // Prefixing "http:" turns the page's protocol-relative address into an absolute target; a failed
  // check above does not stop this.
  return "http:" + address;
}

class CatalogTest : public testing::Test {
 protected:
  // Built once and shared by every test in the suite, which only query it.
  static void SetUpTestSuite() {
    data_ = new StandinData({0, 108, 175, 258});
    catalog_ = new Catalog(data_->Dir());
  }
  static void TearDownTestSuite() {
    // The catalog goes before the data directory it was loaded from.
    delete catalog_;
    delete data_;
  }
  static StandinData* data_;
  static Catalog* catalog_;
};

StandinData* CatalogTest::data_ = nullptr;
Catalog* CatalogTest::catalog_ = nullptr;

TEST_F(CatalogTest, ListPageGivesEveryPlaceInTableOrderWithItsFlag) {
  const auto places = LoadPlaces(StandinSourceDir() / "countries.tsv");
  ASSERT_EQ(places.size(), 259u);
  const auto reply = catalog_->Answer(kListTarget, "ru.wikipedia.org");
  ASSERT_EQ(reply.status, 200);
  EXPECT_TRUE(reply.chunked);

  const auto entries = ScanCountryList(reply.body);
  ASSERT_EQ(entries.size(), places.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    // Both sides are Windows-1251: the scanner converts each title, and the table's UTF-8 names
    // are converted here.
    EXPECT_EQ(entries[i].name, DecodeUtf8Line(places[i].name)) << i;
  }
  // Flags whose files are there come back byte for byte; the others answer 404.
  for (const int index : {0, 108, 175, 258}) {
    const auto flag = catalog_->Answer(ImageTarget(entries[index].address), "");
    EXPECT_EQ(flag.status, 200) << index;
    EXPECT_EQ(flag.contentType, "image/png");
    EXPECT_EQ(flag.body, ReadFile(data_->Dir() / "images" / "flags" / PngName(index)));
  }
  // Index 1 has no stored flag, so its address answers 404.
  EXPECT_EQ(catalog_->Answer(ImageTarget(entries[1].address), "").status, 404);
  // One flag and one coat per place, less the eight files of the four stored places: 2 × 259 − 2 ×
  // 4 = 510.
  EXPECT_EQ(catalog_->MissingImageCount(), 2 * 259 - 2 * 4);
}

TEST_F(CatalogTest, ListPageExercisesTheRegionRules) {
  const auto lines = BodyLines(catalog_->Answer(kListTarget, "").body);
  const std::string start = "<li><span class=\"flagicon\">";
  const std::string end = "<h2><span class=\"editsection\">";
  std::vector<std::size_t> starts, ends, entryLike;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(start) != std::string::npos) starts.push_back(i);
    if (lines[i].find(end) != std::string::npos) ends.push_back(i);
    // Entry-like means the line has both attributes the scanner extracts.
    if (lines[i].find("title=\"") != std::string::npos &&
        lines[i].find("src=\"") != std::string::npos) {
      entryLike.push_back(i);
    }
  }
  // One opening line holding an entry of its own, the region closed by a
  // heading, and entry-like lines before and after the region.
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_LT(ends[0], starts[0]);
  // The closing heading sits 261 lines after the opening line: the 259 read entries follow it,
  // plus one more line before the heading.
  EXPECT_EQ(ends[1], starts[0] + 1 + 259 + 1);
  EXPECT_TRUE(std::find(entryLike.begin(), entryLike.end(), starts[0]) != entryLike.end());
  // Entry-like lines before the first heading and after the second show the scanner ignores
  // entries outside the region.
  EXPECT_LT(entryLike.front(), ends[0]);
  EXPECT_GT(entryLike.back(), ends[1]);
}

TEST_F(CatalogTest, EveryArticleShowsItsFourFactsAndOneCoatOfArms) {
  const auto places = LoadPlaces(StandinSourceDir() / "countries.tsv");
  for (const auto& place : places) {
    std::string title = place.name;
    // Article titles use underscores for spaces. The converted title is then sent as raw
    // Windows-1251 bytes.
    std::replace(title.begin(), title.end(), ' ', '_');
    const auto reply = catalog_->Answer(ArticleTarget(DecodeUtf8Line(title)), "");
    ASSERT_EQ(reply.status, 200) << place.name;
    const auto facts = ReadArticle(reply.body);
    const std::vector<std::string> expected = {
        DecodeUtf8Line("Столица \"" + place.capital + "\""),
        DecodeUtf8Line("Валюта \"" + place.currency + "\""),
        DecodeUtf8Line("Интернет-домен \"" + place.domain + "\""),
        DecodeUtf8Line("Код ISO \"" + place.iso + "\""),
    };
    EXPECT_EQ(facts.rows, expected) << place.name;
    // Exactly one coat line per article. Its address answers 200 only for the four stored indices.
    ASSERT_EQ(facts.coatImages.size(), 1u) << place.name;
    const auto coat = catalog_->Answer(ImageTarget(facts.coatImages[0]), "");
    const bool stored =
        place.index == 0 || place.index == 108 || place.index == 175 || place.index == 258;
    EXPECT_EQ(coat.status, stored ? 200 : 404) << place.name;
  }
}

TEST_F(CatalogTest, ArticleTitleArrivesInAnyEncoding) {
  // The reference body comes from a raw UTF-8 title, so that spelling is accepted as well.
  const auto expected = catalog_->Answer(ArticleTarget("Кот-д’Ивуар"), "").body;
  ASSERT_FALSE(expected.empty());
  const std::string forms[] = {
      // Raw Windows-1251, as the program sends it.
      "http://ru.wikipedia.org:80/wiki/\xCA\xEE\xF2-\xE4\x92\xC8\xE2\xF3\xE0\xF0",
      // Percent-encoded UTF-8, as browsers and curl send it; no port.
      "http://ru.wikipedia.org/wiki/"
      "%D0%9A%D0%BE%D1%82-%D0%B4%E2%80%99%D0%98%D0%B2%D1%83%D0%B0%D1%80",
      // Percent-encoded Windows-1251, lower-case hex, a query and host in capitals.
      "http://RU.Wikipedia.org:80/wiki/%ca%ee%f2-%e4%92%c8%e2%f3%e0%f0?action=view",
  };
  for (const auto& target : forms) {
    const auto reply = catalog_->Answer(target, "");
    EXPECT_EQ(reply.status, 200) << target;
    EXPECT_EQ(reply.body, expected) << target;
  }
  // Spaces may come as "_", as "%20" or as a raw space in Windows-1251.
  const auto spaced = catalog_->Answer(ArticleTarget("Республика_Корея"), "").body;
  EXPECT_EQ(catalog_->Answer(ArticleTarget("Республика%20Корея"), "").body, spaced);
  // The literal is converted first, so this target carries a raw space inside Windows-1251 bytes.
  EXPECT_EQ(catalog_->Answer(ArticleTarget(DecodeUtf8Line("Республика Корея")), "").body, spaced);
}

TEST_F(CatalogTest, AnswersWhatTheRealHostsWould) {
  struct Case {
    std::string target;
    std::string host;
    int status;
  };
  // Another host answers 502, and anything but plain http in absolute form answers 400. An
  // origin-form path is served whatever Host it carries.
  const Case cases[] = {
      {ArticleTarget("Атлантида"), "", 404},
      {ArticleTarget(""), "", 404},
      {"http://ru.wikipedia.org:80/", "", 404},
      {"http://upload.wikimedia.org:80/wikipedia/commons/none.png", "", 404},
      {"http://example.org:80/wiki/%D0%A0%D0%BE%D1%81%D1%81%D0%B8%D1%8F", "", 502},
      {"https://ru.wikipedia.org:443/wiki/x", "", 400},
      {"http:https://ru.wikipedia.org/wiki/x", "", 400},
      {"*", "", 400},
      // A browser pointed straight at the stand-in: path and its own host.
      {"/wiki/%D0%A0%D0%BE%D1%81%D1%81%D0%B8%D1%8F", "127.0.0.1:8080", 200},
      {"/wiki/%D0%A0%D0%BE%D1%81%D1%81%D0%B8%D1%8F", "ru.wikipedia.org", 200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(catalog_->Answer(c.target, c.host).status, c.status) << c.target;
  }
  EXPECT_EQ(catalog_->PlaceCount(), 259u);
}

TEST(PlacesTest, RejectsBrokenTables) {
  const StandinData data({});
  const auto file = data.Dir() / "broken.tsv";
  // Rows have six tab-separated fields. Indices must start at 0 and run without gaps, and no field
  // may be empty.
  const std::string tables[] = {
      "1\tАвстрия\tВена\tЕвро\t.at\tAT\n",                       // does not start at 0
      "0\tАвстралия\tКанберра\tАвстралийский доллар\t.au\n",     // a field missing
      "0\tАвстралия\t\tАвстралийский доллар\t.au\tAU\n",         // an empty field
      "0\tАвстралия\tКанберра\tАвстралийский доллар\t.au\tAU\n"  // a gap in the indices
      "2\tАзавад\tГао\t—\t—\t—\n",
  };
  for (const auto& table : tables) {
    // The temporary stream is flushed and closed at the end of the statement, before LoadPlaces
    // opens the file.
    std::ofstream(file, std::ios::binary) << table;
    EXPECT_THROW(LoadPlaces(file), std::runtime_error) << table;
  }
  // A comment line and CR LF endings are accepted, and the CR does not stay in the last field.
  std::ofstream(file, std::ios::binary)
      << "# comment\r\n0\tАвстралия\tКанберра\tАвстралийский доллар\t.au\tAU\r\n";
  const auto places = LoadPlaces(file);
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0].iso, "AU");
}

TEST(CatalogLoadTest, RefusesAPictureThatIsNotAPng) {
  const StandinData data({});
  // The constructor checks the images while loading, so one coat with non-PNG bytes makes it
  // throw.
  std::ofstream(data.Dir() / "images" / "coats" / "005.png", std::ios::binary) << "<html>";
  EXPECT_THROW(Catalog{data.Dir()}, std::runtime_error);
}

}  // namespace
