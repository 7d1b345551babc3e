/*
 * Runs AuditFlagBitmaps on scratch folders and collects every text it reports. For table position
 * n it looks for a bitmap in map/bmp named with n in three digits, an underscore and the name. The
 * tests set file times to reach the cases where the age is missing or not positive.
 */
#include "harvest/bitmap_audit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "scratch_dir.h"
#include "text/file_names.h"

namespace {

class BitmapAuditTest : public ScratchDirTest {
 protected:
  std::vector<std::string> Audit(const std::vector<std::string>& names) {
    std::vector<std::string> shown;
    AuditFlagBitmaps(names, [&](std::string_view text) { shown.emplace_back(text); });
    return shown;
  }

  static void SetYear(const std::filesystem::path& path, int year) {
    using namespace std::chrono;
    // Sets the time to midday on 15 June of the given year, in system time.
    const sys_days day = year_month_day{std::chrono::year{year}, June, 15d};
    std::filesystem::last_write_time(path, file_clock::from_sys(sys_seconds{day + 12h}));
  }
};

// "Россия" and "Япония" in Windows-1251.
const std::string kRussia = "\xD0\xEE\xF1\xF1\xE8\xFF";
const std::string kJapan = "\xDF\xEF\xEE\xED\xE8\xFF";

TEST_F(BitmapAuditTest, ReportsEveryBitmapWhoseAgeIsNotPositiveInTableOrder) {
  const std::vector<std::string> names = {"A", kRussia, "C", "D", "E", "F", kJapan};
  std::filesystem::create_directories("map/bmp");
  WriteFile("map/bmp/000_A.bmp", "bm");
  // A folder under the bitmap's name counts as missing.
  std::filesystem::create_directory(PathFromWorkingText("map\\bmp\\001_" + kRussia + ".bmp"));
  WriteFile("map/bmp/002_C.bmp", "bm");
  // A 1979 time is before the packed dates start, so the age is -1.
  SetYear("map/bmp/002_C.bmp", 1979);
  WriteFile("map/bmp/003_D.bmp", "bm");
  // A 2044 time puts the packed year in the sign bit, so the age is negative.
  SetYear("map/bmp/003_D.bmp", 2044);
  WriteFile("map/bmp/E.bmp", "bm");  // not named after the table: never looked at
  WriteFile("map/bmp/005_F.bmp", "bm");
  // 2043 still packs to a positive age, so F is not reported.
  SetYear("map/bmp/005_F.bmp", 2043);
  // Non-ASCII names are turned into a path from working text, the way the audit looks them up.
  WriteFile(PathFromWorkingText("map\\bmp\\006_" + kJapan + ".bmp"), "bm");

  EXPECT_EQ(Audit(names), (std::vector<std::string>{"001_" + kRussia + ".bmp", "002_C.bmp",
                                                    "003_D.bmp", "004_E.bmp"}));
}

TEST_F(BitmapAuditTest, WithoutTheFolderEveryNameIsReported) {
  // Numbers and names come from table order even when no folder exists.
  EXPECT_EQ(Audit({"A", "B", kJapan}),
            (std::vector<std::string>{"000_A.bmp", "001_B.bmp", "002_" + kJapan + ".bmp"}));
}

TEST_F(BitmapAuditTest, AllPresentShowsNothing) {
  std::filesystem::create_directories("map/bmp");
  WriteFile("map/bmp/000_A.bmp", "bm");
  WriteFile("map/bmp/001_B.bmp", "bm");
  EXPECT_TRUE(Audit({"A", "B"}).empty());
}

}  // namespace
