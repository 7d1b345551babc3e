// The country-facts command: a country's article read for its capital,
// currency, internet domain and ISO code, and its coat of arms stored once
// under "map\герб\" and drawn.
#pragma once

#include <string>
#include <vector>

#include "facts/facts_view.h"

class HttpClient;

// Fetches the article of view.CountryName() and reads it. Catches nothing:
// a failure ends the command where it arises and what was shown stays.
void ShowCountryFacts(FactsView& view, HttpClient& http);

// The pass over an article's page lines (raw UTF-8), one step per line.
void ReadCountryArticle(const std::vector<std::string>& pageLines, FactsView& view,
                        HttpClient& http);
