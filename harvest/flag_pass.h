// The flag pass: the country list into the grid, the missing flags fetched
// and each newly fetched one converted into its numbered bitmap.
#pragma once

#include "harvest/countries.h"
#include "harvest/flag_grid.h"

class HttpClient;

// Row r of the grid shows record r; the grid gets one row more than the list.
// A flag is fetched only while "map\<name>.png" is not a file, and converted
// right after (a failed conversion is dropped silently). A failure that
// concerns one flag alone skips its row, and the first such failure is thrown
// once every row is done; one that would hit every row (no usable "map"
// folder, the proxy unreachable or silent) ends the pass at once.
void RunFlagPass(HttpClient& client, const CountryList& countries, FlagGrid& grid);
