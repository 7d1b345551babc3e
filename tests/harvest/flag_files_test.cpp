/*
 * Checks the flag file names. Bitmaps are named by a number padded with zeros to at least three
 * digits, an underscore and the name. The PNG path sits under map, joined with a backslash.
 * NamesAFile rejects names holding a backslash, slash or colon, while other punctuation passes.
 */
#include "harvest/flag_files.h"

#include <gtest/gtest.h>

namespace {

TEST(FlagFilesTest, BitmapNumbersHaveAtLeastThreeDigits) {
  const struct {
    int number;
    const char* expected;
  } cases[] = {{0, "000_A.bmp"},   {7, "007_A.bmp"},     {42, "042_A.bmp"},
               {258, "258_A.bmp"}, {1000, "1000_A.bmp"}, {12345, "12345_A.bmp"}};
  for (const auto& c : cases) EXPECT_EQ(FlagBitmapName(c.number, "A"), c.expected) << c.number;
}

TEST(FlagFilesTest, PngNameAndNamesThatNameNoFile) {
  EXPECT_EQ(FlagPngFileName("\xD0\xEE\xF1\xF1\xE8\xFF"), "map\\\xD0\xEE\xF1\xF1\xE8\xFF.png");
  EXPECT_TRUE(NamesAFile("Papua - New Guinea (x), d'y.z"));
  for (const char* name : {"a\\b", "a/b", "a:b", "/", ":"}) EXPECT_FALSE(NamesAFile(name)) << name;
}

}  // namespace
