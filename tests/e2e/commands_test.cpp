// The flag harvest, the audit and the all-coats pass, each as the user starts
// it, against the stand-in encyclopedia; then each once more, which must find
// every image already on disk.
#include <gtest/gtest.h>

#include <QListWidget>
#include <filesystem>

#include "app/country_names.h"
#include "app/qt_text.h"
#include "harvest/countries.h"
#include "tests/e2e/session.h"
#include "tests/e2e/stored_files.h"

namespace {

constexpr int kPlaces = static_cast<int>(kCountryCount);

QString FirstError(const DialogRecorder& recorder) {
  return recorder.errors.empty() ? QString() : recorder.errors.front().second;
}

TEST_F(Session, HarvestStoresEveryFlagAndBitmapThenTheAuditFindsNoneMissing) {
  if (Countries.CountryCount() > 0) GTEST_SKIP() << kNeedsAFreshProgram;
  Start();
  PressHarvest();
  ASSERT_TRUE(recorder.errors.empty()) << FirstError(recorder).toStdString();

  // The list page holds the country table, in its order.
  ASSERT_EQ(Countries.CountryCount(), kPlaces);
  EXPECT_EQ(GridRows(), kPlaces + 1);
  for (int i = 0; i < kPlaces; ++i) {
    ASSERT_EQ(GridName(i), WorkingTextToQString(CountryNames()[i])) << "row " << i;
  }
  EXPECT_EQ(GridName(kPlaces), "");

  EXPECT_EQ(CountFiles("map", ".png"), kPlaces);
  EXPECT_EQ(CountFiles("map/bmp", ".bmp"), kPlaces);
  EXPECT_GT(std::filesystem::file_size("1.get"), 0u);
  EXPECT_EQ(ImageRequests(), kPlaces);
  EXPECT_EQ(StoredFileDefects(), std::vector<std::string>{});

  RunHiddenAudit();
  EXPECT_TRUE(recorder.messages.empty()) << recorder.messages.size() << " missing, first "
                                         << recorder.messages[0].second.toStdString();

  // Every flag is on disk: the list page is read again, no image is fetched.
  PressHarvest();
  EXPECT_TRUE(recorder.errors.empty()) << FirstError(recorder).toStdString();
  EXPECT_EQ(Countries.CountryCount(), 2 * kPlaces);
  EXPECT_EQ(GridRows(), 2 * kPlaces + 1);
  EXPECT_EQ(ImageRequests(), kPlaces);
  EXPECT_EQ(CountFiles("map/bmp", ".bmp"), kPlaces);
}

TEST_F(Session, AllCoatsFillsTheCoatFolderOnceAndASecondPassFetchesOnlyArticles) {
  Start();
  RunAllCoats();
  EXPECT_TRUE(recorder.errors.empty()) << FirstError(recorder).toStdString();
  EXPECT_EQ(CountFiles("map/герб", ".png"), kPlaces);
  EXPECT_EQ(ImageRequests(), kPlaces);
  EXPECT_EQ(StoredFileDefects(), std::vector<std::string>{});
  // The last country's facts stay listed: capital, currency, domain, ISO code.
  EXPECT_EQ(form->ListBox1->count(), 4);

  EXPECT_EQ(LogLinesWith({kPageRequest}), kPlaces);  // the articles

  RunAllCoats();
  EXPECT_TRUE(recorder.errors.empty()) << FirstError(recorder).toStdString();
  EXPECT_EQ(LogLinesWith({kPageRequest}), 2 * kPlaces);
  EXPECT_EQ(ImageRequests(), kPlaces);
  EXPECT_EQ(CountFiles("map/герб", ".png"), kPlaces);
}

}  // namespace
