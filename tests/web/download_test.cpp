/*
 * Tests DownloadToFile against a scripted proxy. Each test gets its own temp folder with a map
 * subfolder and names its targets with backslash separators. Each test then checks the requests
 * the proxy saw, the bytes stored, and that only the expected files exist. The cases cover how
 * scheme-less addresses are completed, that a failed transfer leaves an existing target unchanged
 * with no partial file, and that a target that cannot be created fails before any connection is
 * made.
 */
#include "web/download.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/web/client_fixture.h"
#include "text/file_names.h"
#include "text/win1251.h"

namespace {

namespace fs = std::filesystem;
using Then = Reply::Then;

// The explicit length keeps the embedded NUL bytes that a plain literal would cut off.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

class DownloadTest : public ProxyTest {
 protected:
  // Adds the test name and a random number to the folder name, and removes any old folder of that
  // name first, so every test starts with an empty folder.
  DownloadTest() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() / (std::string("web_download_") + test->name() + "_" +
                                           std::to_string(std::random_device()()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "map");
  }
  ~DownloadTest() override { fs::remove_all(folder_); }

  // The working-text name of a file under the test folder, "\" as separator.
  std::string Name(std::string_view relative) const {
    // Joins with a backslash on every platform, the form DownloadToFile is given.
    return folder_.string() + "\\" + std::string(relative);
  }

  // Returns the WebError's message, or an empty string when nothing was thrown. Other exception
  // types pass through to fail the test.
  std::string Download(std::string_view address, std::string_view relative) {
    try {
      DownloadToFile(client, address, Name(relative));
    } catch (const WebError& e) {
      return e.what();
    }
    return "";
  }

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Only the files the test expects are in the folder: no leftovers.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      // Only regular files count, so the map folder and directories a test creates stay out of the
      // list. Relative, sorted names make the comparison independent of directory order.
      if (entry.is_regular_file()) names.push_back(fs::relative(entry, folder_).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

// A name with Windows-1251 letters converted from UTF-16 checks that the stored file is found
// through the same conversion and listed in UTF-8.
TEST_F(DownloadTest, ProtocolRelativeAddressGetsHttpAndTheBodyIsStored) {
  server.Add(Reply(OkResponse(kPng)));
  const std::string name = "map\\" + Utf16ToWin1251(u"Кот-д’Ивуар") + ".png";
  EXPECT_EQ(Download("//images/a.png", name), "");
  // The leading // received "http:" in front, and the target then carries the default port 80.
  EXPECT_EQ(server.Requests()[0].substr(0, 40), "GET http://images:80/a.png HTTP/1.1\r\nCon");
  EXPECT_EQ(Contents(PathFromWorkingText(Name(name))), kPng);
  EXPECT_EQ(Files(), std::vector<std::string>{
                         PathToUtf8(fs::path("map") / PathFromWorkingText(name).filename())});
}

TEST_F(DownloadTest, PrefixOnlyWhenHttpColonOccursNowhere) {
  server.SetDefault(Reply(OkResponse("x")));
  EXPECT_EQ(Download("http://host/a.png", "map\\a.png"), "");
  EXPECT_EQ(server.Requests().back().substr(0, 28), "GET http://host:80/a.png HTT");
  // Not prefixed, so "//host/go?to=http" is taken as the scheme.
  EXPECT_EQ(Download("//host/go?to=http://x/b.png", "map\\b.png"), "");
  // "https:" holds no "http:", so the address becomes "http:https://…", no scheme we know.
  EXPECT_EQ(Download("https://host/c.png", "map\\c.png"), "");
  // "HTTP:" differs in case from "http:", so it is prefixed too and rejected. The unknown-scheme
  // error has an empty message, which is why all three expectations above read "" although nothing
  // was fetched.
  EXPECT_EQ(Download("HTTP://host/d.png", "map\\d.png"), "");
  // Only the first download reached the proxy, and only its file exists.
  EXPECT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(Files(), std::vector<std::string>{"map/a.png"});
}

// The first failure is a redirect. The next two are bodies shorter than their Content-Length cut
// by a close, once to a new name and once over an existing file. None of them leaves a file behind
// or alters kept.png, while a later complete answer does replace it.
TEST_F(DownloadTest, AFailureLeavesTheTargetAsItWas) {
  {
    std::ofstream old(folder_ / "map" / "kept.png", std::ios::binary);
    old << "old";
  }
  server.Add(
      Reply("HTTP/1.1 301 Moved Permanently\r\nLocation: https://h/a.png\r\n"
            "Content-Length: 0\r\n\r\n"));
  server.Add(Reply("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + kPng, Then::Close));
  server.Add(Reply("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + kPng, Then::Close));
  EXPECT_EQ(Download("http://h/a.png", "map\\new.png"), "HTTP/1.1 301 Moved Permanently");
  EXPECT_EQ(Download("http://h/a.png", "map\\new.png"), "Connection Closed Gracefully.");
  EXPECT_EQ(Download("http://h/a.png", "map\\kept.png"), "Connection Closed Gracefully.");
  EXPECT_EQ(Files(), std::vector<std::string>{"map/kept.png"});
  EXPECT_EQ(Contents(folder_ / "map" / "kept.png"), "old");

  server.Add(Reply(OkResponse("new")));
  EXPECT_EQ(Download("http://h/a.png", "map\\kept.png"), "");
  EXPECT_EQ(Contents(folder_ / "map" / "kept.png"), "new");
}

// Each target fails while being created, and the message quotes the path with "/" separators plus
// the system's reason. A ConnectionCount of 0 shows the file is opened before any request. The
// too-long case uses a 300-character name. The directory named folder.png must survive.
TEST_F(DownloadTest, AnUncreatableTargetFailsBeforeAnyRequest) {
  fs::create_directory(folder_ / "map" / "folder.png");
  const std::string map = PathToUtf8(folder_ / "map");
  EXPECT_EQ(Download("http://h/a.png", "map\\folder.png"),
            "Cannot create file \"" + map + "/folder.png\". Is a directory");
  EXPECT_EQ(Download("http://h/a.png", "missing\\a.png"),
            "Cannot create file \"" + PathToUtf8(folder_) +
                "/missing/a.png\". No such file or directory");
  EXPECT_EQ(
      Download("http://h/a.png", "map\\" + std::string(300, 'n') + ".png"),
      "Cannot create file \"" + map + "/" + std::string(300, 'n') + ".png\". File name too long");
  EXPECT_EQ(server.ConnectionCount(), 0u);
  EXPECT_TRUE(fs::is_directory(folder_ / "map" / "folder.png"));
  EXPECT_EQ(Files(), std::vector<std::string>{});
}

}  // namespace
