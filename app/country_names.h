// The built-in table of places, in the order that ties each name to its flag
// picture, its menu and combo box item and its bitmap number: index i of the
// table is index i everywhere. Never sorted.
#pragma once

#include <array>
#include <cstddef>
#include <string>

inline constexpr std::size_t kCountryCount = 259;

// The 259 names in working text (Windows-1251), converted once on first use.
const std::array<std::string, kCountryCount>& CountryNames();
