#include "facts/all_coats_pass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "facts/country_facts.h"
#include "facts_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

class AllCoatsPassTest : public FactsFixture {
 protected:
  void RunPass(RecordingChoice& choice) {
    // Passes ShowCountryFacts as the per-country action, so each chosen entry fetches its article
    // and its coat.
    ShowAllCoatsOfArms(choice, [this] { ShowCountryFacts(view, http); });
  }
};

TEST_F(AllCoatsPassTest, FailingCountryIsDroppedAndTheNextOneFollows) {
  RecordingChoice choice(view, {"Атлантида", "Куба"});
  // The first country's request gets no page, so its action fails and only the second country's
  // capital is listed.
  AnswerNotFound();
  AnswerPage({kCapitalRow, "<td>Гавана</td>", kCoatRow});
  AnswerBytes(kCoatPng);

  RunPass(choice);

  EXPECT_THAT(choice.chosen, ElementsAre(0, 1));
  EXPECT_THAT(view.lines, ElementsAre(R"(Столица "Гавана")"));
  EXPECT_TRUE(fs::is_regular_file(CoatFile("Куба")));
  EXPECT_EQ(view.surface->Pixel(0, 0), kCoatColor);
}

TEST_F(AllCoatsPassTest, SecondPassFetchesOnlyTheArticles) {
  RecordingChoice choice(view, {"Перу", "Чили"});
  for (int pass = 0; pass < 2; ++pass) {
    AnswerPage({kCoatRow});
    // Coat bytes are queued only for the first pass; the second pass finds the files already on
    // disk and asks for nothing but the articles.
    if (pass == 0) AnswerBytes(kCoatPng);
    AnswerPage({kCoatRow});
    if (pass == 0) AnswerBytes(kCoatPng);
    RunPass(choice);
  }

  const std::string peru = ArticleRequest("\xCF\xE5\xF0\xF3");
  const std::string chile = ArticleRequest("\xD7\xE8\xEB\xE8");
  // Each coat request follows its own article on the first pass; the second pass has the articles
  // only.
  EXPECT_THAT(RequestLines(), ElementsAre(peru, kCoatRequest, chile, kCoatRequest, peru, chile));
  EXPECT_TRUE(fs::is_regular_file(CoatFile("Перу")));
  EXPECT_TRUE(fs::is_regular_file(CoatFile("Чили")));
}

TEST_F(AllCoatsPassTest, EmptyListDoesNothing) {
  RecordingChoice choice(view, {});
  bool ran = false;

  // With no entries the action never runs and no request is made.
  ShowAllCoatsOfArms(choice, [&] { ran = true; });

  EXPECT_FALSE(ran);
  EXPECT_THAT(RequestLines(), IsEmpty());
}

TEST_F(AllCoatsPassTest, FailuresOfAnyKindAreDropped) {
  RecordingChoice choice(view, {"a", "b", "c"});
  int runs = 0;

  ShowAllCoatsOfArms(choice, [&] {
    ++runs;
    if (runs == 1) throw std::out_of_range("List index out of bounds (3)");
    // A non-standard exception is dropped as well, and the third entry still runs.
    if (runs == 2) throw 42;
  });

  EXPECT_EQ(runs, 3);
}

}  // namespace
