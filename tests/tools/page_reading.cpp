/*
 * Splits a response body into lines and reads a list page or an article from them. Text is
 * converted from UTF-8 to Windows-1251 with DecodeUtf8Line so results compare with the program's
 * own strings. ScanCountryList and ReadArticle both work on BodyLines' output and keep no state
 * between calls.
 */
#include "page_reading.h"

#include <stdexcept>

#include "text/markup.h"
#include "text/utf8_decode.h"

std::vector<std::string> BodyLines(std::string_view body) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '\r' || body[i] == '\n') {
      // A CR directly followed by LF ends one line, not two.
      if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
      lines.push_back(std::move(line));
      // Clears the moved-from string, whose contents are otherwise unspecified.
      line.clear();
    } else {
      line += body[i];
    }
  }
  // A final terminator adds no empty line, but blank lines between terminators are kept:
  // "a\r\n\nb" gives "a", "" and "b".
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<ListEntry> ScanCountryList(std::string_view body) {
  std::vector<ListEntry> entries;
  bool region = false;
  for (const auto& line : BodyLines(body)) {
    if (ContainsText(line, "<li><span class=\"flagicon\">")) {
      region = true;
    } else if (ContainsText(line, "<h2><span class=\"editsection\">")) {
      region = false;
    } else if (region) {
      // A title that is not valid UTF-8 converts to an empty name, and the entry is then skipped.
      auto name = DecodeUtf8Line(ExtractBetween(line, "title=\"", "\">"));
      auto address = ExtractBetween(line, "src=\"", "\" width");
      if (!name.empty() && !address.empty()) entries.push_back({std::move(name), address});
    }
  }
  return entries;
}

ArticleFacts ReadArticle(std::string_view body) {
  struct Row {
    std::string marker;
    std::string label;
  };
  // The markers and labels are converted to Windows-1251 because they are matched against
  // converted lines.
  const Row rows[] = {
      {DecodeUtf8Line("title=\"Столица\">Столица</a></b></td>"), DecodeUtf8Line("Столица \"")},
      {DecodeUtf8Line("title=\"Валюта\">Валюта</a></b></td>"), DecodeUtf8Line("Валюта \"")},
      {DecodeUtf8Line("\">Интернет-домен</a></b></td>"), DecodeUtf8Line("Интернет-домен \"")},
      {DecodeUtf8Line(">Код ISO</a></b></td>"), DecodeUtf8Line("Код ISO \"")},
  };
  const auto coatMarker = DecodeUtf8Line("<img alt=\"Герб\"");
  const auto lines = BodyLines(body);
  ArticleFacts facts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto text = DecodeUtf8Line(lines[i]);
    for (const auto& row : rows) {
      if (!ContainsText(text, row.marker)) continue;
      if (i + 1 == lines.size()) throw std::out_of_range("row marker on the last line");
      // From here text holds the next line, so the remaining markers and the coat check in this
      // pass look at that line.
      text = DecodeUtf8Line(lines[i + 1]);
      facts.rows.push_back(row.label + StripMarkup(text) + "\"");
    }
    if (ContainsText(text, coatMarker)) {
      facts.coatImages.push_back(ExtractBetween(text, "src=\"", "\" width"));
    }
  }
  return facts;
}
