// The program's reading rules for the list page and the articles, so the
// stand-in's pages are checked the way the program reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ListEntry {
  std::string name;     // Windows-1251
  std::string address;  // as the page gives it
};

// The body's lines: split at CR, LF or CR LF.
std::vector<std::string> BodyLines(std::string_view body);

// The list page scan: the region opens on a line with the start marker (whose
// own entry is not read) and closes on a line with the end marker.
std::vector<ListEntry> ScanCountryList(std::string_view body);

struct ArticleFacts {
  std::vector<std::string> rows;        // "Столица "Москва"" and so on, Windows-1251
  std::vector<std::string> coatImages;  // address of every coat-of-arms line
};

// The facts walk over an article: a row marker's value is the next line with
// its markup stripped. Throws when a marker stands on the last line.
ArticleFacts ReadArticle(std::string_view body);
