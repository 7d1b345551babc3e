// The harvested country list: what the list page names, in page order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One harvested country. `FlagUrl` is the flag image's address exactly as the
// page gives it (protocol-relative, "//host/path").
struct Tcountry {
  std::string Name;
  std::string FlagUrl;
};

// Append-only: records are never changed, removed or reordered, so a second
// harvest appends the page's entries again behind the first ones.
class CountryList {
 public:
  // Appends one record; does nothing when either text is empty.
  void AddCountry(std::string flagUrl, std::string name);

  std::int32_t CountryCount() const { return static_cast<std::int32_t>(records_.size()); }
  const Tcountry& operator[](std::int32_t index) const {
    return records_[static_cast<std::size_t>(index)];
  }

 private:
  std::vector<Tcountry> records_;
};

// The program's one list; empty at start, released when the program ends.
extern CountryList Countries;
