/*
 * Turns the list page into country records: ReadCountryList fetches the lines, writes the page
 * copy, then hands the same lines to ScanCountryList. ScanCountryList tracks whether it is between
 * the region markers and takes a flag address and a decoded name from each line in between.
 */
#include "harvest/country_list_page.h"

#include "harvest/page_copy.h"
#include "text/markup.h"
#include "text/utf8_decode.h"
#include "web/page_lines.h"

namespace {

// The list page's markup around the entries, plain ASCII.
constexpr std::string_view kRegionStart = "<li><span class=\"flagicon\">";
constexpr std::string_view kRegionEnd = "<h2><span class=\"editsection\">";
constexpr std::string_view kNameStart = "title=\"";
constexpr std::string_view kNameEnd = "\">";
constexpr std::string_view kAddressStart = "src=\"";
constexpr std::string_view kAddressEnd = "\" width";

}  // namespace

void ScanCountryList(const std::vector<std::string>& lines, CountryList& countries) {
  bool inRegion = false;
  for (const std::string& line : lines) {
    // The start marker is tested first, so a line holding both markers opens the region.
    if (ContainsText(line, kRegionStart)) {
      inRegion = true;
    } else if (ContainsText(line, kRegionEnd)) {
      inRegion = false;
    } else if (inRegion) {
      // An entry whose extracted address or name is empty adds nothing.
      countries.AddCountry(ExtractBetween(line, kAddressStart, kAddressEnd),
                           DecodeUtf8Line(ExtractBetween(line, kNameStart, kNameEnd)));
    }
  }
}

void ReadCountryList(HttpClient& client, std::string_view address, CountryList& countries) {
  const std::vector<std::string> lines = FetchPageLines(client, address);
  WritePageCopy(lines, kPageCopyFileName);
  ScanCountryList(lines, countries);
}
