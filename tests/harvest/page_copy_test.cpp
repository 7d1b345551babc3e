/*
 * Checks that WritePageCopy writes the page lines to 1.get in the scratch directory. Each line is
 * ended with CR LF and the file replaces any earlier copy, leaving no other file behind. When
 * writing fails, the old copy is kept and a runtime_error names the full path and then gives the
 * system's reason.
 */
#include "harvest/page_copy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scratch_dir.h"

namespace {

using PageCopyTest = ScratchDirTest;

TEST_F(PageCopyTest, EveryLineEndsInCrLfTheLastOneToo) {
  // The third line is raw non-ASCII bytes, which must come out byte for byte, and the empty second
  // line still gets its own CR LF.
  WritePageCopy({"<html>", "", "\xD0\x9A\xD0\xBE\xD1\x82", "</html>"}, kPageCopyFileName);
  EXPECT_EQ(ReadFile("1.get"), "<html>\r\n\r\n\xD0\x9A\xD0\xBE\xD1\x82\r\n</html>\r\n");
}

TEST_F(PageCopyTest, EmptyPageGivesEmptyFileReplacingTheOldCopy) {
  WriteFile("1.get", "old copy\r\n");
  WritePageCopy({}, kPageCopyFileName);
  EXPECT_TRUE(std::filesystem::is_regular_file("1.get"));
  EXPECT_EQ(ReadFile("1.get"), "");
  // Exactly one directory entry means no temporary file is left next to the copy.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST_F(PageCopyTest, FailedWriteKeepsTheOldCopy) {
  WriteFile("1.get", "old copy\r\n");
  std::filesystem::create_directory("1.get.tmp");  // the temporary copy cannot be made
  try {
    WritePageCopy({"new"}, kPageCopyFileName);
    FAIL() << "no failure";
  } catch (const std::runtime_error& failure) {
    const std::string expected =
        "Cannot create file \"" + (std::filesystem::current_path() / "1.get").string() + "\". ";
    // The message must begin with the full path in quotes and then carry a reason after the ". "
    // separator.
    EXPECT_EQ(std::string(failure.what()).substr(0, expected.size()), expected);
    EXPECT_GT(std::string(failure.what()).size(), expected.size()) << "no reason given";
  }
  EXPECT_EQ(ReadFile("1.get"), "old copy\r\n");
}

TEST_F(PageCopyTest, MissingFolderFailsWithTheSystemReason) {
  try {
    // The name uses a backslash separator, yet the expected message names the full native path
    // under the current directory.
    WritePageCopy({"x"}, "missing\\1.get");
    FAIL() << "no failure";
  } catch (const std::runtime_error& failure) {
    EXPECT_EQ(std::string(failure.what()),
              "Cannot create file \"" +
                  (std::filesystem::current_path() / "missing" / "1.get").string() +
                  "\". No such file or directory");
  }
}

}  // namespace
