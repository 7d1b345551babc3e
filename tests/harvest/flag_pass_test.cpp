/*
 * Runs RunFlagPass with a scripted server as proxy and checks the grid rows, the requests sent and
 * the files left in map and map/bmp. A pass downloads map/<name>.png only when it is missing, and
 * converts only a freshly downloaded PNG into a 32-bit bitmap numbered by row. A download that
 * gets an answer but fails is skipped, and the first such failure is thrown after the pass. A
 * failed connection to the proxy, or a missing map folder, ends the pass at once. PassFailure
 * turns the thrown WebError into a value the tests can inspect.
 */
#include "harvest/flag_pass.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "flag_png_fixtures.h"
#include "recording_grid.h"
#include "scratch_dir.h"
#include "tests/support/scripted_server.h"
#include "text/file_names.h"
#include "web/http_client.h"
#include "web/web_error.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The WebError the pass ends with; a pass that ends normally fails the test.
std::optional<WebError> PassFailure(HttpClient& client, const CountryList& countries,
                                    FlagGrid& grid) {
  // Any other exception type passes through and fails the test on its own.
  try {
    RunFlagPass(client, countries, grid);
  } catch (const WebError& failure) {
    return failure;
  }
  ADD_FAILURE() << "the pass reported no failure";
  return std::nullopt;
}

const std::string kNotFound = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
// The redirect is not followed, so it counts as a failed download.
const std::string kMoved =
    "HTTP/1.1 301 Moved Permanently\r\nLocation: https://flags.test/b.png\r\n"
    "Content-Length: 0\r\n\r\n";

class FlagPassTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    fs::create_directories("map/bmp");
    client.ProxyParams.ProxyPort = server.Port();
    client.ReadTimeout = 5s;
  }

  // Each country's address is //flags.test/<name>.png, so the request line shows which flag was
  // fetched.
  void Add(const std::string& name) { countries.AddCountry("//flags.test/" + name + ".png", name); }
  void Run() { RunFlagPass(client, countries, grid); }

  // The request line of every request the server has seen.
  std::vector<std::string> RequestLines() const {
    std::vector<std::string> lines;
    for (const std::string& request : server.Requests()) {
      lines.push_back(request.substr(0, request.find("\r\n")));
    }
    return lines;
  }

  // File names in a folder (UTF-8), folders left out.
  static std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // Names are read back as UTF-8 so the tests can compare them as plain strings.
      if (entry.is_regular_file()) names.insert(PathToUtf8(entry.path().filename()));
    }
    return names;
  }

  ScriptedServer server;
  HttpClient client;
  CountryList countries;
  RecordingGrid grid;
};

TEST_F(FlagPassTest, OneCountryIsFetchedAndConvertedOnWhite) {
  server.Add(OkResponse(kTinyFlagPng));
  countries.AddCountry("//upload.test/thumb/Flag_of_A.svg/22px-Flag_of_A.svg.png", "A");
  Run();

  // One country gives two rows with one fixed. Column 0 holds the name and column 1 the address.
  EXPECT_EQ(grid.rowCount, 2);
  EXPECT_EQ(grid.fixedRows, 1);
  EXPECT_EQ(grid.Cell(0, 0), "A");
  EXPECT_EQ(grid.Cell(1, 0), "//upload.test/thumb/Flag_of_A.svg/22px-Flag_of_A.svg.png");
  // The protocol-relative address gets http: in front, and the port is written out.
  EXPECT_EQ(RequestLines(),
            std::vector<std::string>{"GET http://upload.test:80/thumb/Flag_of_A.svg/"
                                     "22px-Flag_of_A.svg.png HTTP/1.1"});
  EXPECT_EQ(ReadFile("map/A.png"), kTinyFlagPng);

  const std::string bmp = ReadFile("map/bmp/000_A.bmp");
  // The bitmap is a 54-byte header plus three 4-byte pixels.
  ASSERT_EQ(bmp.size(), 54u + 3 * 4);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // Offset 28 is the bits-per-pixel field of the header.
  EXPECT_EQ(bmp[28], 32) << "bits per pixel";
  // Blue, green, red per pixel: red stays, alpha 128 over black gives 127, the
  // transparent pixel leaves the white.
  EXPECT_EQ(bmp.substr(54, 3), std::string("\x00\x00\xFF", 3));
  EXPECT_EQ(bmp.substr(58, 3), "\x7F\x7F\x7F");
  EXPECT_EQ(bmp.substr(62, 3), "\xFF\xFF\xFF");
}

TEST_F(FlagPassTest, EmptyListLeavesNoFixedRowForGood) {
  Run();
  // With no country the grid keeps one row and no fixed row, and a later non-empty pass does not
  // restore the fixed row.
  EXPECT_EQ(grid.rowCount, 1);
  EXPECT_EQ(grid.fixedRows, 0);

  WriteFile("map/A.png", kTinyFlagPng);
  WriteFile("map/B.png", kTinyFlagPng);
  Add("A");
  Add("B");
  Run();
  EXPECT_EQ(grid.rowCount, 3);
  EXPECT_EQ(grid.fixedRows, 0);
  EXPECT_EQ(grid.Cell(0, 0), "A");
  EXPECT_EQ(grid.Cell(0, 1), "B");
  // The third row stays empty because there is always one more row than countries.
  EXPECT_EQ(grid.Cell(0, 2), "");
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(FlagPassTest, OnlyMissingPngFilesAreFetchedAndOnlyFreshOnesConverted) {
  WriteFile("map/A.png", kTinyFlagPng);   // present, bitmap missing: stays without one
  WriteFile("map/bmp/001_B.bmp", "old");  // bitmap present, PNG missing: both made again
  server.SetDefault(OkResponse(kTinyFlagPng));
  Add("A");
  Add("B");
  Run();

  // Only B's PNG is missing, so only B is fetched.
  EXPECT_EQ(RequestLines(), std::vector<std::string>{"GET http://flags.test:80/B.png HTTP/1.1"});
  EXPECT_EQ(FilesIn("map"), (std::set<std::string>{"A.png", "B.png"}));
  EXPECT_EQ(FilesIn("map/bmp"), (std::set<std::string>{"001_B.bmp"}));
  // The stale bitmap is overwritten with a full conversion.
  EXPECT_EQ(ReadFile("map/bmp/001_B.bmp").size(), 54u + 3 * 4);
}

TEST_F(FlagPassTest, EveryPngPresentMeansNoRequest) {
  for (const char* name : {"A", "B", "C"}) {
    WriteFile(fs::path("map") / (std::string(name) + ".png"), kTinyFlagPng);
    Add(name);
  }
  Run();
  EXPECT_EQ(server.RequestCount(), 0u);
  // A row is still written for every country even when nothing is fetched.
  EXPECT_EQ(grid.rowCount, 4);
  EXPECT_EQ(grid.Cell(1, 2), "//flags.test/C.png");
  EXPECT_TRUE(FilesIn("map/bmp").empty());
}

TEST_F(FlagPassTest, NamesWithPathCharactersAreShownButNameNoFile) {
  server.SetDefault(OkResponse(kTinyFlagPng));
  for (const char* name : {"A\\B", "C/D", "E:F", "G"}) Add(name);
  Run();
  // Names holding a backslash, slash or colon are listed but neither fetched nor saved. G keeps
  // its row number 3 in the bitmap name.
  EXPECT_EQ(grid.Cell(0, 0), "A\\B");
  EXPECT_EQ(grid.Cell(0, 1), "C/D");
  EXPECT_EQ(grid.Cell(0, 2), "E:F");
  EXPECT_EQ(RequestLines(), std::vector<std::string>{"GET http://flags.test:80/G.png HTTP/1.1"});
  EXPECT_EQ(FilesIn("map/bmp"), std::set<std::string>{"003_G.bmp"});
}

TEST_F(FlagPassTest, BitmapsAreNumberedByRow) {
  server.SetDefault(OkResponse(kTinyFlagPng));
  // There are 1001 countries, and only rows 7, 42 and 1000 lack a PNG. Exactly those three are
  // fetched and converted, which shows zero padding for small numbers and none at four digits.
  for (int row = 0; row <= 1000; ++row) {
    std::string name = "C";
    name += std::to_string(row);
    if (row != 7 && row != 42 && row != 1000) WriteFile("map/" + name + ".png", kTinyFlagPng);
    Add(name);
  }
  Run();
  EXPECT_EQ(grid.rowCount, 1002);
  EXPECT_EQ(grid.Cell(0, 1000), "C1000");
  EXPECT_EQ(server.RequestCount(), 3u);
  EXPECT_EQ(FilesIn("map/bmp"),
            (std::set<std::string>{"007_C7.bmp", "042_C42.bmp", "1000_C1000.bmp"}));
}

TEST_F(FlagPassTest, FlagsThatCannotBeFetchedAreSkippedAndTheFirstIsReportedAtTheEnd) {
  server.Add(kNotFound);
  server.Add(kMoved);
  server.Add(OkResponse(kTinyFlagPng));
  Add("A");
  Add("B");
  Add(std::string(300, 'L'));  // longer than a file name may be
  // "http:" goes in front of a full address too, giving a scheme nobody serves.
  countries.AddCountry("https://flags.test/E.png", "E");
  Add("F");
  // The queued answers go to A (404), B (301) and F. The long name and the https address fail
  // without a request, and the pass still goes on to F.
  const std::optional<WebError> failure = PassFailure(client, countries, grid);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), WebErrorKind::HttpStatus);
  // The first failure is the one reported, with the status line as its message.
  EXPECT_STREQ(failure->what(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(server.RequestCount(), 3u);
  EXPECT_EQ(grid.Cell(0, 4), "F");
  EXPECT_EQ(FilesIn("map"), std::set<std::string>{"F.png"});
  EXPECT_EQ(FilesIn("map/bmp"), std::set<std::string>{"004_F.bmp"});

  // A later press tries the skipped flags again.
  server.SetDefault(OkResponse(kTinyFlagPng));
  EXPECT_THROW(Run(), WebError);  // the long name and the https address still fail
  EXPECT_EQ(FilesIn("map"), (std::set<std::string>{"A.png", "B.png", "F.png"}));
  EXPECT_EQ(FilesIn("map/bmp"), (std::set<std::string>{"000_A.bmp", "001_B.bmp", "004_F.bmp"}));
}

TEST_F(FlagPassTest, FlagWhoseBodyIsCutAfterItsStatusLineIsSkipped) {
  // The status line arrives, then the connection closes after five of the promised hundred bytes.
  server.Add(Reply("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort", Reply::Then::Close));
  server.Add(OkResponse(kTinyFlagPng));
  Add("A");
  Add("B");
  const std::optional<WebError> failure = PassFailure(client, countries, grid);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), WebErrorKind::ConnectionClosed);
  // answered() tells that a status line came back. In that case the pass skips this flag and goes
  // on, unlike the proxy failures below.
  EXPECT_TRUE(failure->answered());
  EXPECT_EQ(FilesIn("map"), std::set<std::string>{"B.png"});
  EXPECT_EQ(FilesIn("map/bmp"), std::set<std::string>{"001_B.bmp"});
}

TEST_F(FlagPassTest, ProxyRefusingClosingOrSilentEndsThePassAtOnce) {
  // The cases are a refused connection, a close without any answer, and a stall past the read
  // timeout.
  const struct {
    bool refused;
    Reply reply;
    WebErrorKind kind;
  } cases[] = {{true, Reply(), WebErrorKind::Socket},
               {false, Reply("", Reply::Then::Close), WebErrorKind::ConnectionClosed},
               {false, Reply("", Reply::Then::Stall), WebErrorKind::ReadTimeout}};
  Add("A");
  Add("B");
  for (const auto& c : cases) {
    ScriptedServer proxy;
    proxy.Add(c.reply);
    HttpClient proxyClient;
    proxyClient.ProxyParams.ProxyPort = c.refused ? ClosedPort() : proxy.Port();
    // The short timeout keeps the stall case quick.
    proxyClient.ReadTimeout = 300ms;
    RecordingGrid freshGrid;
    const std::optional<WebError> failure = PassFailure(proxyClient, countries, freshGrid);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), c.kind) << failure->what();
    EXPECT_FALSE(failure->answered());
    // The row count is set before any download, but rows after the failed flag are not written.
    EXPECT_EQ(freshGrid.rowCount, 3);
    EXPECT_EQ(freshGrid.Cell(0, 0), "A");
    EXPECT_EQ(freshGrid.Cell(0, 1), "") << "the rows after the failed one are not written";
    EXPECT_TRUE(FilesIn("map").empty());
  }
}

TEST_F(FlagPassTest, MissingFlagFolderEndsThePassBeforeAnyRequest) {
  fs::remove_all("map");
  Add("A");
  Add("B");
  const std::optional<WebError> failure = PassFailure(client, countries, grid);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), WebErrorKind::FileCreate);
  // The message starts with the file-creation text, and the pass does not create the map folder.
  EXPECT_EQ(std::string(failure->what()).rfind("Cannot create file \"", 0), 0u) << failure->what();
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_EQ(grid.Cell(0, 1), "");
  EXPECT_FALSE(fs::exists("map"));
}

TEST_F(FlagPassTest, UnconvertiblePngIsKeptWithoutBitmapSilently) {
  // The HTML body is saved as the PNG all the same; only its conversion fails.
  server.Add(OkResponse("<html>not a picture</html>"));
  server.Add(OkResponse(kTinyFlagPng));
  Add("A");
  Add("B");
  fs::create_directory("map/bmp/001_B.bmp");  // the bitmap cannot be written either
  server.Add(OkResponse(kTinyFlagPng));
  Add("C");
  // Neither the bad PNG nor the blocked bitmap raises an error, and C is still converted.
  EXPECT_NO_THROW(Run());
  EXPECT_EQ(ReadFile("map/A.png"), "<html>not a picture</html>");
  EXPECT_EQ(FilesIn("map"), (std::set<std::string>{"A.png", "B.png", "C.png"}));
  EXPECT_EQ(FilesIn("map/bmp"), std::set<std::string>{"002_C.bmp"});
}

}  // namespace
