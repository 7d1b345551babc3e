// Reading the encyclopedia's list of the world's countries into the country list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "harvest/countries.h"

class HttpClient;

// Appends one record per entry line of the page (raw UTF-8 lines). Entries are
// the lines after a line holding the region start marker, up to a line holding
// the region end marker; a line with the start marker is never an entry itself.
// Names are decoded to working text, flag addresses kept byte for byte.
void ScanCountryList(const std::vector<std::string>& lines, CountryList& countries);

// Fetches the page at `address` (used as given), keeps its copy as "1.get"
// before scanning it, then scans it into `countries`. Any failure ends the
// reading before the list changes.
void ReadCountryList(HttpClient& client, std::string_view address, CountryList& countries);
