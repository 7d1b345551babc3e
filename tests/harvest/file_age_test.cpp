/*
 * Checks two functions. PackFileDate packs a local time into 32 bits, with the date in the high
 * half and the time in the low half. FileAge gives that packed value for a file's modification
 * time, or -1. Times outside the packable years give -1, and from 2044 on the packed value is
 * negative.
 */
#include "harvest/file_age.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "scratch_dir.h"

namespace {

// Builds a broken-down local time; tm_isdst -1 lets mktime decide whether summer time applies.
std::tm LocalTm(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return local;
}

TEST(PackFileDateTest, PacksDateHighAndTimeLow) {
  // Worked case: for 1980-01-01 00:00:00 the year offset is 0, month 1 goes at bit 21 and day 1 at
  // bit 16, giving 0x00210000. Years before 1980 or after 2107 do not fit the seven year bits and
  // give -1.
  const struct {
    std::tm local;
    std::int32_t expected;
  } cases[] = {
      {LocalTm(1980, 1, 1, 0, 0, 0), 0x00210000},
      // 2020-06-15 12:34:57: odd seconds are halved down.
      {LocalTm(2020, 6, 15, 12, 34, 57),
       static_cast<std::int32_t>((40u << 25) | (6u << 21) | (15u << 16) | (12u << 11) | (34u << 5) |
                                 28u)},
      {LocalTm(2043, 12, 31, 23, 59, 59), static_cast<std::int32_t>(0x7F9FBF7Du)},
      // From 2044 on the year reaches the sign bit.
      {LocalTm(2044, 1, 1, 0, 0, 0), static_cast<std::int32_t>(0x80210000u)},
      {LocalTm(2107, 12, 31, 23, 59, 58), static_cast<std::int32_t>(0xFF9FBF7Du)},
      {LocalTm(1979, 12, 31, 23, 59, 59), -1},
      {LocalTm(2108, 1, 1, 0, 0, 0), -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PackFileDate(c.local), c.expected) << c.local.tm_year + 1900;
  }
  // A mid-year 2044 time is negative too, not only the first second of that year.
  EXPECT_LT(PackFileDate(LocalTm(2044, 6, 15, 12, 0, 0)), 0);
}

class FileAgeTest : public ScratchDirTest {
 protected:
  // Creates the file with its modification time at the given local time.
  static void MakeFileAt(const std::filesystem::path& path, std::tm local) {
    WriteFile(path, "x");
    // mktime reads the broken-down time as local time, so the file time matches what PackFileDate
    // is given.
    const std::time_t moment = std::mktime(&local);
    std::filesystem::last_write_time(
        path, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(moment)));
  }
};

TEST_F(FileAgeTest, PlainFileGivesItsLocalModificationTime) {
  MakeFileAt("a.bmp", LocalTm(2020, 6, 15, 12, 34, 56));
  EXPECT_EQ(FileAge("a.bmp"), PackFileDate(LocalTm(2020, 6, 15, 12, 34, 56)));

  std::filesystem::create_directories("map/bmp");
  MakeFileAt("map/bmp/007_A.bmp", LocalTm(2001, 2, 3, 4, 5, 6));
  // Backslash separators in the path are accepted too.
  EXPECT_EQ(FileAge("map\\bmp\\007_A.bmp"), PackFileDate(LocalTm(2001, 2, 3, 4, 5, 6)));
}

TEST_F(FileAgeTest, NothingFolderOrUnpackableTimeGivesMinusOne) {
  // A folder with a file-like name does not count as a file.
  std::filesystem::create_directory("folder.bmp");
  MakeFileAt("old.bmp", LocalTm(1979, 6, 15, 12, 0, 0));
  EXPECT_EQ(FileAge("missing.bmp"), -1);
  EXPECT_EQ(FileAge("folder.bmp"), -1);
  // A 1979 time cannot be packed.
  EXPECT_EQ(FileAge("old.bmp"), -1);
}

TEST_F(FileAgeTest, TimeFrom2044OnIsNegative) {
  MakeFileAt("late.bmp", LocalTm(2044, 6, 15, 12, 0, 0));
  EXPECT_EQ(FileAge("late.bmp"), PackFileDate(LocalTm(2044, 6, 15, 12, 0, 0)));
  EXPECT_LT(FileAge("late.bmp"), 0);
}

}  // namespace
