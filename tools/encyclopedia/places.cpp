/*
 * Loads the country table into Place records. It reads the file line by line, drops a trailing CR,
 * skips blank and "#" lines and splits the rest on tabs. Every error names the file and the line
 * number.
 */
#include "tools/encyclopedia/places.h"

#include <fstream>
#include <stdexcept>

#include "text/file_names.h"

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  for (;;) {
    const auto tab = line.find('\t', start);
    // Each tab ends a field, so "a\t\tb" gives three fields with an empty middle one; LoadPlaces
    // then rejects it.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

std::vector<Place> LoadPlaces(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + PathToUtf8(file));
  std::vector<Place> places;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const auto where = PathToUtf8(file) + ":" + std::to_string(lineNumber);
    auto fields = SplitTabs(line);
    if (fields.size() != 6) throw std::runtime_error(where + ": expected 6 fields");
    for (const auto& field : fields) {
      if (field.empty()) throw std::runtime_error(where + ": empty field");
    }
    // Compares the first field with the count so far, so indices must be exactly 0, 1, 2... with
    // no gap, repeat or leading zero.
    if (fields[0] != std::to_string(places.size())) {
      throw std::runtime_error(where + ": expected index " + std::to_string(places.size()));
    }
    places.push_back({static_cast<int>(places.size()), std::move(fields[1]), std::move(fields[2]),
                      std::move(fields[3]), std::move(fields[4]), std::move(fields[5])});
  }
  return places;
}
