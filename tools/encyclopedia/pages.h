// The encyclopedia's HTML pages, in UTF-8, in the shapes the program reads:
// the list of the world's countries and one article per place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/encyclopedia/images.h"
#include "tools/encyclopedia/places.h"

// The list page's title, as its address names it (see web/encyclopedia.h).
inline constexpr std::string_view kCountryListTitle = "Страны_мира";

// A page's title as addresses carry it: the name with "_" for every space.
std::string PageTitle(std::string_view name);

// A title or path percent-encoded the way the encyclopedia writes its links
// (every byte outside plain ASCII letters, digits and a few marks).
std::string PercentEncode(std::string_view utf8);

// The list page: one line holding the region's opening mark (its sample entry
// is one the program must pass over), then one place a line in table order,
// then the heading that closes the region, with ordinary page lines around.
// `flags` runs parallel to `places`.
std::string CountryListHtml(const std::vector<Place>& places, const std::vector<Image>& flags);

// A place's article: an infobox with the capital, currency, internet domain
// and ISO code rows (label line, then value line) and the flag and coat of arms.
std::string ArticleHtml(const Place& place, const Image& flag, const Image& coat);

// The page the encyclopedia shows for an article it does not have.
std::string MissingArticleHtml();
