/*
 * Checks that PathFromWorkingText turns a Windows-1251 working-text name with backslash separators
 * into a native relative path, and that PathToUtf8 gives the name back as UTF-8, punctuation and
 * spaces included.
 */
#include "text/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(FileNamesTest, WorkingTextNameBecomesNativeRelativePath) {
  // "map\герб\Кот-д’Ивуар.png" in Windows-1251.
  const std::filesystem::path path =
      PathFromWorkingText("map\\\xE3\xE5\xF0\xE1\\\xCA\xEE\xF2-\xE4\x92\xC8\xE2\xF3\xE0\xF0.png");
  EXPECT_TRUE(path.is_relative());
  const std::filesystem::path expected =
      std::filesystem::path(u8"map") / u8"герб" / u8"Кот-д’Ивуар.png";
  EXPECT_EQ(path, expected);
  EXPECT_EQ(PathToUtf8(path.filename()), "Кот-д’Ивуар.png");
}

TEST(FileNamesTest, SpacesAndPunctuationStay) {
  EXPECT_EQ(PathToUtf8(PathFromWorkingText("a b (c), d.png")), "a b (c), d.png");
}

}  // namespace
