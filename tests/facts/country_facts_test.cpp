/*
 * Drives ShowCountryFacts through the fixture's scripted proxy and recording view, and checks four
 * things: the fact lines it lists, the article and coat-image requests it sends, the coat file it
 * keeps under map/герб, and what it draws. Each test queues the proxy's answers in the order the
 * command asks for them: the article page first, then the coat image when one must be downloaded.
 * Names are set as UTF-8 and turned into working text by the view, and listed lines are turned
 * back into UTF-8 for comparison. Several tests pin down what happens on broken input: a value
 * line that is itself a marker, overlong UTF-8, a marker on the last line, failed fetches and an
 * empty coat file.
 */
#include "facts/country_facts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "facts_fixture.h"
#include "image/image_error.h"
#include "web/web_error.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

using CountryFactsTest = FactsFixture;

// Writes the bytes unchanged; the stream is a temporary, so the file is flushed and closed by the
// end of the statement.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Reads the whole file as raw bytes, with no newline translation.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(CountryFactsTest, ListsTheFourRowsInPageOrderWithStrippedValues) {
  view.SetName("Франция");
  // A line left from an earlier run must be gone afterwards, because the command clears the list
  // once before adding.
  view.lines = {"left from the last run"};
  AnswerPage({"<html>", kIsoRow, "<td>FR</td>", kCapitalRow,
              R"(<td><a href="/wiki/Paris" title="Париж">Париж</a>&#160;<sup>[1]</sup></td>)",
              kCurrencyRow, "<td>Евро (EUR)</td>", kDomainRow, "<td>.fr</td>", "</html>"});

  ShowCountryFacts(view, http);

  EXPECT_EQ(view.clears, 1);
  // Tags and the &#160; entity are dropped, but the "[1]" text between the tags stays in the
  // capital's value.
  EXPECT_THAT(view.lines, ElementsAre(R"(Код ISO "FR")", R"(Столица "Париж[1]")",
                                      "Валюта \"Евро (EUR)\"", R"(Интернет-домен ".fr")"));
  // The page has no coat row, so the picture surface is never asked for.
  EXPECT_EQ(view.surfaceUses, 0);
}

TEST_F(CountryFactsTest, AddressHasRawWin1251BytesWithUnderscoresAndFileKeepsSpaces) {
  view.SetName("Южная Корея");
  AnswerPage({kCoatRow});
  AnswerBytes(kCoatPng);

  ShowCountryFacts(view, http);

  // The article path carries the name's Windows-1251 bytes unescaped, with the space as an
  // underscore, while the coat file below keeps the space.
  EXPECT_THAT(
      RequestLines(),
      ElementsAre(ArticleRequest("\xDE\xE6\xED\xE0\xFF_\xCA\xEE\xF0\xE5\xFF"), kCoatRequest));
  EXPECT_EQ(ReadFile(CoatFile("Южная Корея")), kCoatPng);
  // The downloaded file is also what gets drawn: its first pixel is the coat PNG's opaque colour.
  EXPECT_EQ(view.surface->Pixel(0, 0), kCoatColor);
}

TEST_F(CountryFactsTest, EmptyNameAsksForTheBareWikiPathAndStoresDotPng) {
  view.name.clear();
  AnswerPage({kCoatRow});
  AnswerBytes(kCoatPng);

  ShowCountryFacts(view, http);

  // An empty name still fetches the bare /wiki/ path and saves the coat as a file named just
  // ".png".
  EXPECT_THAT(RequestLines(), ElementsAre(ArticleRequest(""), kCoatRequest));
  EXPECT_TRUE(fs::is_regular_file(CoatFile("")));
}

TEST_F(CountryFactsTest, PageWithoutMarkersListsNothingAndLeavesThePicture) {
  view.SetName("Чад");
  // A plain "Столица" cell without the row's link markup does not count as a marker, and neither
  // does an image whose alt is not the coat's.
  AnswerPage(
      {"<html>", R"(<td>Столица</td>)", R"(<img alt="Флаг" src="//x.png" width="1">)", "</html>"});

  ShowCountryFacts(view, http);

  EXPECT_THAT(view.lines, IsEmpty());
  EXPECT_EQ(view.surfaceUses, 0);
  // Only the article is requested, and the coat folder stays empty.
  EXPECT_THAT(RequestLines(), testing::SizeIs(1));
  EXPECT_TRUE(fs::is_empty("map/герб"));
}

TEST_F(CountryFactsTest, EveryOccurrenceOfARowGivesALine) {
  view.SetName("ЮАР");
  // The same row appearing twice yields two lines in page order, and the unrelated line between
  // them is ignored.
  AnswerPage({kCapitalRow, "<td>Претория</td>", "<p>text</p>", kCapitalRow, "<td>Кейптаун</td>"});

  ShowCountryFacts(view, http);

  EXPECT_THAT(view.lines, ElementsAre(R"(Столица "Претория")", R"(Столица "Кейптаун")"));
}

TEST_F(CountryFactsTest, ValueLineHoldingTheNextMarkerIsActedOnTwice) {
  view.SetName("Остров");
  // The capital's value line is itself the currency row (a broken infobox).
  AnswerPage({kCapitalRow, kCurrencyRow, "<td>Доллар</td>", "<td>tail</td>"});

  ShowCountryFacts(view, http);

  // The currency row, read as the capital's value, strips to its link text. The scan then reaches
  // that same line as a marker, so "Валюта" is listed as a value twice.
  EXPECT_THAT(view.lines,
              ElementsAre(R"(Столица "Валюта")", R"(Валюта "Валюта")", R"(Валюта "Доллар")"));
}

TEST_F(CountryFactsTest, ValueLineHoldingTheCoatMarkerDrawsInBothSteps) {
  view.SetName("Герцогство");
  AnswerPage({kIsoRow, kCoatRow});
  AnswerBytes(kCoatPng);

  ShowCountryFacts(view, http);

  // The coat row, taken as the ISO value, strips to nothing. Its image is still drawn twice: once
  // from the ISO step and once as its own marker.
  EXPECT_THAT(view.lines, ElementsAre(R"(Код ISO "")"));
  EXPECT_THAT(RequestLines(), testing::SizeIs(2));  // the second drawing finds the file
  EXPECT_EQ(view.surfaceUses, 2);
}

TEST_F(CountryFactsTest, MarkersSpeltInOverlongSequencesAreRecognisedAsDecoded) {
  view.SetName("Лаос");
  // "<" as C0 BC and "С" as E0 90 A1: not UTF-8 a browser would accept, but
  // the page reader decodes them to the markers' characters.
  AnswerPage({R"(<th><a title="Столица">Столица)"
              "\xC0\xBC"
              R"(/a></b></td>)",
              "<td>Вьентьян</td>",
              "<th><a title=\"\xE0\x90\xA1толица\">\xE0\x90\xA1толица</a></b></td>",
              "<td>Луангпхабанг</td>"});

  ShowCountryFacts(view, http);

  EXPECT_THAT(view.lines, ElementsAre(R"(Столица "Вьентьян")", R"(Столица "Луангпхабанг")"));
}

TEST_F(CountryFactsTest, RowMarkerOnTheLastLineFailsWithTheLineCountKeepingEarlierLines) {
  view.SetName("Монако");
  // The page has four lines with the currency marker last, so reading its value at index 4 runs
  // off the end.
  AnswerPage({kCapitalRow, "<td>Монако</td>", "<p/>", kCurrencyRow});

  try {
    ShowCountryFacts(view, http);
    FAIL() << "no failure";
  } catch (const std::exception& failure) {
    // The message gives the index asked for, which here equals the line count.
    EXPECT_STREQ(failure.what(), "List index out of bounds (4)");
  }
  // Lines added before the failure stay in the list.
  EXPECT_THAT(view.lines, ElementsAre(R"(Столица "Монако")"));
}

TEST_F(CountryFactsTest, ExistingCoatFileIsDrawnWithoutAnImageRequest) {
  view.SetName("Непал");
  // The coat file is already present, so nothing is downloaded.
  WriteFile(CoatFile("Непал"), kCoatPng);
  AnswerPage({kCoatRow});

  ShowCountryFacts(view, http);

  EXPECT_THAT(RequestLines(), ElementsAre(ArticleRequest("\xCD\xE5\xEF\xE0\xEB")));
  ASSERT_TRUE(view.surface);
  // The surface keeps its 249 by 209 size, and the 2 by 1 coat lands at the top-left corner over a
  // blank of the window colour.
  EXPECT_EQ(view.surface->width(), 249);
  EXPECT_EQ(view.surface->height(), 209);
  EXPECT_EQ(view.surface->Pixel(0, 0), kCoatColor);
  EXPECT_EQ(view.surface->Pixel(1, 0), kWindowColor);  // transparent: the blank shows
  EXPECT_EQ(view.surface->Pixel(248, 208), kWindowColor);
}

TEST_F(CountryFactsTest, ZeroByteCoatFileBlanksAndFailsOnEveryRun) {
  view.SetName("Бутан");
  // An empty file counts as present, so the command never downloads over it and fails the same way
  // on every run.
  WriteFile(CoatFile("Бутан"), "");
  // Paints the whole surface another colour first, to show that the command blanks it to the
  // window colour before the decode fails.
  view.PictureSurface().SetPenColor(0x123456);
  view.surface->SetBrushColor(0x123456);
  view.surface->Rectangle(view.surface->ClipRect());
  const std::vector<std::string> page = {kCapitalRow, "<td>Тхимпху</td>", kCoatRow, kIsoRow,
                                         "<td>BT</td>"};

  for (int run = 0; run < 2; ++run) {
    AnswerPage(page);
    EXPECT_THROW(ShowCountryFacts(view, http), ImageError);
    // The failure comes at the coat line, so the ISO row after it is never listed.
    EXPECT_THAT(view.lines, ElementsAre(R"(Столица "Тхимпху")"));
    EXPECT_EQ(view.surface->Pixel(0, 0), kWindowColor);
    EXPECT_EQ(view.surface->Pixel(248, 208), kWindowColor);
  }
  // Two runs give two article requests and no image request.
  EXPECT_THAT(RequestLines(), testing::SizeIs(2));  // articles only
}

TEST_F(CountryFactsTest, TwoCoatLinesDownloadOnceAndDrawTwice) {
  view.SetName("Мальта");
  // The second coat image has a different address, but the file is named after the country. It is
  // found on disk and drawn again without a request.
  AnswerPage(
      {kCoatRow, "<p/>", R"(<img alt="Герб" src="//upload.wikimedia.org/other.png" width="50">)"});
  AnswerBytes(kCoatPng);

  ShowCountryFacts(view, http);

  EXPECT_THAT(RequestLines(),
              ElementsAre(ArticleRequest("\xCC\xE0\xEB\xFC\xF2\xE0"), kCoatRequest));
  EXPECT_EQ(view.surfaceUses, 2);
  EXPECT_EQ(view.surface->Pixel(0, 0), kCoatColor);
}

TEST_F(CountryFactsTest, ArticleWithoutCoatLineKeepsThePreviousCountrysPicture) {
  view.SetName("Андорра");
  AnswerPage({kCoatRow});
  AnswerBytes(kCoatPng);
  ShowCountryFacts(view, http);

  view.SetName("Ватикан");
  AnswerPage({kCapitalRow, "<td>Ватикан</td>"});
  ShowCountryFacts(view, http);

  // Only the first run touched the surface; the second run neither blanks nor redraws it.
  EXPECT_EQ(view.surfaceUses, 1);
  EXPECT_EQ(view.surface->Pixel(0, 0), kCoatColor);
  EXPECT_THAT(view.lines, ElementsAre(R"(Столица "Ватикан")"));
}

TEST_F(CountryFactsTest, FailedArticleFetchLeavesTheListClearedAndThePictureAsItWas) {
  view.SetName("Атлантида");
  view.lines = {"old"};
  // The clear happens before the article is requested, so a failed fetch leaves an empty list.
  AnswerNotFound();

  EXPECT_THROW(ShowCountryFacts(view, http), WebError);

  EXPECT_EQ(view.clears, 1);
  EXPECT_THAT(view.lines, IsEmpty());
  EXPECT_EQ(view.surfaceUses, 0);
}

TEST_F(CountryFactsTest, FailedImageDownloadLeavesNoFileSoTheNextRunTriesAgain) {
  view.SetName("Тонга");
  AnswerPage({kCapitalRow, "<td>Нукуалофа</td>", kCoatRow, kIsoRow, "<td>TO</td>"});
  // The page is served first, then a 404 for the coat image.
  AnswerNotFound();

  EXPECT_THROW(ShowCountryFacts(view, http), WebError);
  EXPECT_THAT(view.lines, ElementsAre(R"(Столица "Нукуалофа")"));
  // No partial file is left behind, which is what makes the next run download again.
  EXPECT_FALSE(fs::exists(CoatFile("Тонга")));
  EXPECT_EQ(view.surfaceUses, 0);

  AnswerPage({kCoatRow});
  AnswerBytes(kCoatPng);
  ShowCountryFacts(view, http);
  // The requests are the article and the failed image, then the article and the image on the
  // retry.
  EXPECT_THAT(RequestLines(), testing::SizeIs(4));
  EXPECT_EQ(view.surface->Pixel(0, 0), kCoatColor);
}

TEST_F(CountryFactsTest, MissingCoatFolderFailsAtTheFirstCoatLine) {
  // Without map/герб the coat file cannot be created. The run fails with a WebError after the
  // capital is listed and before any image request.
  fs::remove("map/герб");
  view.SetName("Фиджи");
  AnswerPage({kCapitalRow, "<td>Сува</td>", kCoatRow, kIsoRow, "<td>FJ</td>"});

  EXPECT_THROW(ShowCountryFacts(view, http), WebError);

  EXPECT_THAT(view.lines, ElementsAre(R"(Столица "Сува")"));
  EXPECT_THAT(RequestLines(), testing::SizeIs(1));
}

}  // namespace
