#include "harvest/flag_harvest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flag_png_fixtures.h"
#include "recording_grid.h"
#include "scratch_dir.h"
#include "tests/support/scripted_server.h"
#include "web/http_client.h"
#include "web/web_error.h"

namespace {

// The list page's address as the edit box holds it, percent escapes and all.
const std::string kListAddress = "http://wiki.test/wiki/%D0%A1%D1%82 x";

// Lines end in LF, the last one in nothing: the copy ends every line in CR LF.
const std::string kListPage =
    "<html>\n"
    "<li><span class=\"flagicon\"><img alt=\"\" src=\"//flags.test/first.png\" width=\"22\"></li>\n"
    "<li><a href=\"/wiki/A\" title=\"A\">A</a> <img src=\"//flags.test/a.png\" width=\"22\"></li>\n"
    "<li><a href=\"/wiki/B\" title=\"B\">B</a> <img src=\"//flags.test/b.png\" width=\"22\"></li>\n"
    "<h2><span class=\"editsection\">[edit]</span></h2>";

class FlagHarvestTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    std::filesystem::create_directories("map/bmp");
    client.ProxyParams.ProxyPort = server.Port();
  }
  void Harvest() { HarvestFlags(client, kListAddress, countries, grid); }

  ScriptedServer server;
  HttpClient client;
  CountryList countries;
  RecordingGrid grid;
};

TEST_F(FlagHarvestTest, ReadsTheListKeepsItsCopyAndFetchesTheFlags) {
  server.Add(OkResponse(kListPage));
  server.Add(OkResponse(kTinyFlagPng));
  server.Add(OkResponse(kTinyFlagPng));
  Harvest();

  ASSERT_EQ(server.RequestCount(), 3u);
  EXPECT_EQ(
      server.Requests()[0].rfind("GET http://wiki.test:80/wiki/%D0%A1%D1%82 x HTTP/1.1\r\n", 0), 0u)
      << server.Requests()[0];
  std::string copy = kListPage;
  for (std::size_t at = 0; (at = copy.find('\n', at)) != std::string::npos; at += 2) {
    copy.replace(at, 1, "\r\n");
  }
  EXPECT_EQ(ReadFile("1.get"), copy + "\r\n");
  EXPECT_EQ(grid.rowCount, 3);
  EXPECT_EQ(grid.Cell(0, 1), "B");
  EXPECT_TRUE(std::filesystem::is_regular_file("map/bmp/001_B.bmp"));

  // A second press appends the same entries again; their flags are on disk by now.
  server.Add(OkResponse(kListPage));
  Harvest();
  EXPECT_EQ(server.RequestCount(), 4u);
  EXPECT_EQ(countries.CountryCount(), 4);
  EXPECT_EQ(grid.rowCount, 5);
  EXPECT_EQ(grid.Cell(0, 2), "A");
  EXPECT_EQ(grid.Cell(1, 3), "//flags.test/b.png");
  EXPECT_FALSE(std::filesystem::exists("map/bmp/002_A.bmp"));
}

TEST_F(FlagHarvestTest, FailedPageReadChangesNothing) {
  WriteFile("1.get", "old\r\n");
  server.Add(Reply("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n"));
  EXPECT_THROW(Harvest(), WebError);

  // The copy cannot be made: nothing is scanned either.
  std::filesystem::create_directory("1.get.tmp");
  server.Add(OkResponse(kListPage));
  EXPECT_THROW(Harvest(), std::runtime_error);

  EXPECT_EQ(ReadFile("1.get"), "old\r\n");
  EXPECT_EQ(countries.CountryCount(), 0);
  EXPECT_EQ(grid.rowCount, 5);
  EXPECT_TRUE(grid.cells.empty());
  EXPECT_EQ(server.RequestCount(), 2u);
}

}  // namespace
