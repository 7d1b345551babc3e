/*
 * Fetches a page body whole into memory and splits it into lines of raw bytes.
 */
#include "web/page_lines.h"

std::vector<std::string> FetchPageLines(HttpClient& client, std::string_view address) {
  std::string body;
  client.Get(address, [&](std::string_view piece) { body.append(piece); });
  return SplitPageLines(body);
}

std::vector<std::string> SplitPageLines(std::string_view body) {
  body = body.substr(0, body.find('\0'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < body.size()) {
    const std::size_t end = body.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(body.substr(start));
      break;
    }
    lines.emplace_back(body.substr(start, end - start));
    start = end + 1;
    // CR then LF counts as one line end: "a\r\n\nb" gives "a", "" and "b".
    if (body[end] == '\r' && start < body.size() && body[start] == '\n') ++start;
  }
  return lines;
}
