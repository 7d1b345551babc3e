/*
 * Tests SplitPageLines and FetchPageLines. The table shows CR LF, a lone LF and a lone CR each end
 * a line, so LF then CR counts as two ends. A final line end adds no empty line, a NUL byte ends
 * the text there, and spaces, tabs and non-ASCII bytes are kept. FetchPageLines splits a fetched
 * body this way and lets a failed answer's WebError through.
 */
#include "web/page_lines.h"

#include <gtest/gtest.h>

#include "tests/web/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;

TEST(SplitPageLinesTest, LineEndsAndTheNulByte) {
  const struct {
    std::string body;
    Lines lines;
  } cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\rb\n\nc", {"a", "", "b", "", "c"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\n", {""}},
      {"", {}},
      {std::string("ab\ncd\0ef\ngh", 11), {"ab", "cd"}},
      {std::string("\0abc", 4), {}},
      {" a \t\r\n\xD0\xB0", {" a \t", "\xD0\xB0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitPageLines(c.body), c.lines) << c.body;
}

using FetchPageLinesTest = ProxyTest;

TEST_F(FetchPageLinesTest, GivesTheBodyAsLines) {
  server.Add(Reply(OkResponse("<html>\r\n<p>\xD1\x82</p>\r\n")));
  EXPECT_EQ(FetchPageLines(client, "http://h/wiki/A"), (Lines{"<html>", "<p>\xD1\x82</p>"}));
}

TEST_F(FetchPageLinesTest, AFailureGivesNoLines) {
  server.Add(Reply("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"));
  const WebError error = CaughtWebError([&] { FetchPageLines(client, "http://h/wiki/B"); });
  EXPECT_STREQ(error.what(), "HTTP/1.1 404 Not Found");
}

}  // namespace
