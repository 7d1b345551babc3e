// The commands against a stand-in that spoils every N-th answer: nothing
// broken may stay on disk, and pressing again (a bounded number of times)
// completes the set, since a missing file is all that decides a new fetch.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "app/country_names.h"
#include "harvest/countries.h"
#include "tests/e2e/session.h"
#include "tests/e2e/stored_files.h"
#include "text/win1251.h"

namespace {

constexpr int kPlaces = static_cast<int>(kCountryCount);

struct FaultCase {
  std::string name;
  std::string mode;  // as --fail-mode takes it
  int failEvery;
};

void PrintTo(const FaultCase& fault, std::ostream* out) {
  *out << "--fail-mode " << fault.mode << " --fail-every " << fault.failEvery;
}

// Bitmaps whose number is not a row of their place. Every press appends the
// table again, so place i stands on rows i, i + 259, ...: a flag refused on
// its first row and fetched on a later copy is numbered after that copy.
std::vector<std::string> MisnumberedBitmaps() {
  std::vector<std::string> wrong;
  for (const auto& entry : std::filesystem::directory_iterator("map/bmp")) {
    const std::string name = entry.path().stem().string();
    const std::size_t cut = name.find('_');
    const int row = std::stoi(name.substr(0, cut));
    if (Win1251ToUtf8(CountryNames()[static_cast<std::size_t>(row % kPlaces)]) !=
        name.substr(cut + 1)) {
      wrong.push_back(name);
    }
  }
  return wrong;
}

class SpoiledAnswers : public Session, public ::testing::WithParamInterface<FaultCase> {
 protected:
  void SetUp() override {
    Session::SetUp();
    if (Countries.CountryCount() > 0) GTEST_SKIP() << kNeedsAFreshProgram;
    Start({"--fail-every", std::to_string(GetParam().failEvery), "--fail-mode", GetParam().mode});
  }

  // Runs `command` until `done` holds, at most kMaxRuns times, checking the
  // files after every run; gives the number of runs.
  template <class Command, class Done>
  int RepeatUntil(Command command, Done done) {
    int runs = 0;
    while (runs < kMaxRuns && !done()) {
      command();
      ++runs;
      EXPECT_EQ(StoredFileDefects(), std::vector<std::string>{}) << "after run " << runs;
    }
    return runs;
  }

  static constexpr int kMaxRuns = 12;
};

TEST_P(SpoiledAnswers, LeaveNothingBrokenAndRepeatingCompletesTheSet) {
  const int harvests = RepeatUntil([this] { PressHarvest(); },
                                   [] {
                                     return CountFiles("map", ".png") == kPlaces &&
                                            CountFiles("map/bmp", ".bmp") == kPlaces;
                                   });
  EXPECT_EQ(CountFiles("map", ".png"), kPlaces) << "after " << harvests << " presses";
  EXPECT_EQ(CountFiles("map/bmp", ".bmp"), kPlaces);
  EXPECT_EQ(MisnumberedBitmaps(), std::vector<std::string>{});

  const int passes = RepeatUntil([this] { RunAllCoats(); },
                                 [] { return CountFiles("map/герб", ".png") == kPlaces; });
  EXPECT_EQ(CountFiles("map/герб", ".png"), kPlaces) << "after " << passes << " passes";

  // The faults did happen, and no image was fetched again once it had come
  // whole (a closed connection comes after a whole answer).
  const std::string spoiled = "fault:" + GetParam().mode;
  EXPECT_GT(LogLinesWith({spoiled}), 0);
  const int brokenImages = GetParam().mode == "close" ? 0 : LogLinesWith({kImageRequest, spoiled});
  EXPECT_EQ(ImageRequests() - brokenImages, 2 * kPlaces);
  std::cout << GetParam().mode << ": " << harvests << " presses, " << passes << " passes, "
            << LogLinesWith({spoiled}) << " spoiled answers, " << recorder.errors.size()
            << " error boxes\n";
}

INSTANTIATE_TEST_SUITE_P(EveryMode, SpoiledAnswers,
                         ::testing::Values(FaultCase{"NotFound", "404", 13},
                                           FaultCase{"CutBody", "cut", 37},
                                           FaultCase{"ClosedConnection", "close", 13}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
