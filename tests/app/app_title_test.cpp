/*
 * Checks TitleFromExecutable on a table of paths: folders after a slash or backslash are removed,
 * the file name is cut at its first dot, and every letter after the first is lowered, Cyrillic
 * too.
 */
#include "app/app_title.h"

#include <gtest/gtest.h>

namespace {

TEST(TitleFromExecutable, FolderRemovedCutAtFirstDotRestLowered) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"MyTOOL.exe", "Mytool"},
      {"C:\\Program Files\\MyTOOL.exe", "Mytool"},
      {"/usr/local/bin/worldflags", "worldflags"},
      {"./worldflags", "worldflags"},
      {"my.app.v2.exe", "my"},
      {"/opt/a.b/TOOL", "Tool"},
      {"ФЛАГИ.EXE", "Флаги"},
      {"x", "x"},
      {".hidden", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TitleFromExecutable(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
  }
}

}  // namespace
