// The places the stand-in encyclopedia knows, with the facts their articles show.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One place of the country table, all texts in UTF-8. A fact the encyclopedia
// does not give is "—".
struct Place {
  int index = 0;
  std::string name;
  std::string capital;
  std::string currency;
  std::string domain;
  std::string iso;
};

// Reads the tab-separated table (index, name, capital, currency, domain, ISO
// code; lines starting with "#" are comments). The indices must run 0, 1, 2...
// in order and every field must be filled; anything else throws.
std::vector<Place> LoadPlaces(const std::filesystem::path& file);
