/*
 * Builds every served page and picture in memory at construction and afterwards answers each
 * request target from maps. The constructor loads each place's flag and coat and renders its
 * article. It moves the PNG bytes it finds into imagesByPath_, keyed by host path, and counts the
 * absent ones. It then renders the list page and registers each page under two title spellings.
 * Answer parses the target and routes it by host to Page or Picture. Replies hold string views
 * into the catalog's members, so the catalog must outlive them.
 */
#include "tools/encyclopedia/catalog.h"

#include "text/utf8_decode.h"
#include "tools/encyclopedia/images.h"
#include "tools/encyclopedia/pages.h"
#include "tools/encyclopedia/places.h"
#include "tools/encyclopedia/request_target.h"
#include "web/encyclopedia.h"

namespace {

constexpr std::string_view kHtml = "text/html; charset=UTF-8";
constexpr std::string_view kImageNotFound =
    "<html><head><title>404 Not Found</title></head><body><h1>404 Not Found</h1>"
    "<p>The resource could not be found.</p></body></html>\n";
constexpr std::string_view kBadRequest = "Bad Request\n";
constexpr std::string_view kBadGateway = "Only ru.wikipedia.org and upload.wikimedia.org here.\n";

}  // namespace

Catalog::Catalog(const std::filesystem::path& dataDir) {
  const auto places = LoadPlaces(dataDir / "countries.tsv");
  std::vector<Image> flags;
  for (const auto& place : places) {
    // Flags are kept in a vector because the list page needs all of them; each coat is used only
    // by its own article.
    flags.push_back(LoadImage(dataDir / "images" / "flags", place.index, "Flag", 44, 29));
    auto coat = LoadImage(dataDir / "images" / "coats", place.index, "Coat", 100, 120);
    // The article is rendered before the loop below moves the PNG bytes out of the flag and the
    // coat.
    articles_.push_back(ArticleHtml(place, flags.back(), coat));
    for (auto* image : {&flags.back(), &coat}) {
      if (image->png.empty()) {
        ++missingImages_;
      } else {
        imagesByPath_.emplace(image->path, std::move(image->png));
      }
    }
  }
  listPage_ = CountryListHtml(places, flags);
  missingArticle_ = MissingArticleHtml();

  // The program sends titles as Windows-1251 bytes; browsers send UTF-8.
  const auto addTitle = [this](std::string_view name, const std::string* page) {
    const auto utf8 = PageTitle(name);
    // emplace keeps the first entry when a title repeats, so a duplicate name keeps pointing at
    // the earlier page; for pure-ASCII titles both spellings are one key.
    pagesByTitle_.emplace(utf8, page);
    pagesByTitle_.emplace(DecodeUtf8Line(utf8), page);
  };
  addTitle(kCountryListTitle, &listPage_);
  // Pointers into articles_ are taken only after the vector has stopped growing, so they stay
  // valid.
  for (std::size_t i = 0; i < places.size(); ++i) addTitle(places[i].name, &articles_[i]);
}

Reply Catalog::Answer(std::string_view target, std::string_view hostHeader) const {
  const auto parsed = ParseRequestTarget(target, hostHeader);
  if (!parsed) return {400, "Bad Request", "text/plain", kBadRequest};
  if (parsed->host == kEncyclopediaHost) return Page(parsed->path);
  if (parsed->host == kImageHost) return Picture(parsed->path);
  // A browser pointed straight at the stand-in names the stand-in itself.
  if (!parsed->absolute) {
    // For a relative target whose Host matched neither host, paths under /wiki/ are treated as
    // articles and anything else as an image.
    return parsed->path.starts_with("/wiki/") ? Page(parsed->path) : Picture(parsed->path);
  }
  return {502, "Bad Gateway", "text/plain", kBadGateway};
}

Reply Catalog::Page(std::string_view path) const {
  constexpr std::string_view kWiki = "/wiki/";
  if (path.starts_with(kWiki)) {
    // The percent-decoded title goes through PageTitle, as the keys did, so the two can match.
    const auto title = PageTitle(PercentDecode(path.substr(kWiki.size())));
    if (const auto found = pagesByTitle_.find(title); found != pagesByTitle_.end()) {
      return {200, "OK", kHtml, *found->second, true};
    }
  }
  return {404, "Not Found", kHtml, missingArticle_};
}

Reply Catalog::Picture(std::string_view path) const {
  if (const auto found = imagesByPath_.find(std::string(path)); found != imagesByPath_.end()) {
    return {200, "OK", "image/png", found->second};
  }
  return {404, "Not Found", "text/html", kImageNotFound};
}
