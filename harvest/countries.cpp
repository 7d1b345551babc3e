/*
 * Defines the shared country list and its one way of growing: appending records whose texts are
 * both non-empty.
 */
#include "harvest/countries.h"

#include <utility>

CountryList Countries;

void CountryList::AddCountry(std::string flagUrl, std::string name) {
  if (flagUrl.empty() || name.empty()) return;
  records_.push_back(Tcountry{std::move(name), std::move(flagUrl)});
}
