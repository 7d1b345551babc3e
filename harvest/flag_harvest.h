// The whole flag harvest of one press: the list page, then the flag pass.
#pragma once

#include <string_view>

#include "harvest/countries.h"
#include "harvest/flag_grid.h"

class HttpClient;

// Reads the list page at `listAddress` into `countries`, then runs the flag
// pass over the whole list, records of earlier harvests included. Failures go
// through: a failed page read leaves the list and the grid as they were.
void HarvestFlags(HttpClient& client, std::string_view listAddress, CountryList& countries,
                  FlagGrid& grid);
