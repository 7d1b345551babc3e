/*
 * Runs the two harvest steps in order; an exception from reading the list skips the flag pass.
 */
#include "harvest/flag_harvest.h"

#include "harvest/country_list_page.h"
#include "harvest/flag_pass.h"

void HarvestFlags(HttpClient& client, std::string_view listAddress, CountryList& countries,
                  FlagGrid& grid) {
  ReadCountryList(client, listAddress, countries);
  RunFlagPass(client, countries, grid);
}
