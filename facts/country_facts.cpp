#include "facts/country_facts.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "facts/plain_utf8.h"
#include "image/draw_png_file.h"
#include "text/file_names.h"
#include "text/markup.h"
#include "text/utf8_decode.h"
#include "web/download.h"
#include "web/encyclopedia.h"
#include "web/page_lines.h"

namespace {

using Searcher = std::boyer_moore_horspool_searcher<std::string::const_iterator>;

// A marker of the article, sought in raw page lines (UTF-8) and in working
// text, each form with its skip table built once: the pass tests every line
// of a large page against five markers.
class Marker {
 public:
  explicit Marker(std::string_view utf8)
      : utf8_(utf8),
        text_(DecodeUtf8Line(utf8)),
        utf8Searcher_(utf8_.begin(), utf8_.end()),
        textSearcher_(text_.begin(), text_.end()) {}
  Marker(const Marker&) = delete;
  Marker& operator=(const Marker&) = delete;

  bool FoundIn(std::string_view workingText) const { return Found(workingText, textSearcher_); }
  bool FoundInUtf8(std::string_view rawLine) const { return Found(rawLine, utf8Searcher_); }

 private:
  static bool Found(std::string_view text, const Searcher& searcher) {
    return std::search(text.begin(), text.end(), searcher) != text.end();
  }

  std::string utf8_;
  std::string text_;
  Searcher utf8Searcher_;
  Searcher textSearcher_;
};

struct FactRow {
  Marker marker;  // sought in the line; the value is on the line after it
  std::string label;
};

struct ArticleMarkers {
  std::array<FactRow, 4> rows;
  Marker coatOfArms;
  std::string coatFolder;
};

const ArticleMarkers& Markers() {
  static const ArticleMarkers markers{
      {{
          {Marker(R"(title="Столица">Столица</a></b></td>)"), DecodeUtf8Line(R"(Столица ")")},
          {Marker(R"(title="Валюта">Валюта</a></b></td>)"), DecodeUtf8Line(R"(Валюта ")")},
          {Marker(R"(">Интернет-домен</a></b></td>)"), DecodeUtf8Line(R"(Интернет-домен ")")},
          {Marker(R"(>Код ISO</a></b></td>)"), DecodeUtf8Line(R"(Код ISO ")")},
      }},
      Marker(R"(<img alt="Герб")"),
      DecodeUtf8Line(R"(map\герб\)"),
  };
  return markers;
}

// The page line at `index`, which may be one past the last line (a row marker
// on the last line); that is reported as the line list's index error.
const std::string& LineAt(const std::vector<std::string>& pageLines, std::size_t index) {
  if (index >= pageLines.size()) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  }
  return pageLines[index];
}

bool PlainFileExists(const std::string& fileName) {
  std::error_code error;
  return std::filesystem::is_regular_file(PathFromWorkingText(fileName), error);
}

// Whether decoding the raw line may show a marker. Most lines of a page are
// plain UTF-8 holding none, and their decoding is spared.
bool MayHoldMarker(std::string_view rawLine, const ArticleMarkers& markers) {
  const auto inLine = [rawLine](const FactRow& row) { return row.marker.FoundInUtf8(rawLine); };
  if (std::any_of(markers.rows.begin(), markers.rows.end(), inLine)) return true;
  return markers.coatOfArms.FoundInUtf8(rawLine) || !IsPlainUtf8(rawLine);
}

void ShowCoatOfArms(const std::string& line, FactsView& view, HttpClient& http) {
  const std::string imageAddress = ExtractBetween(line, R"(src=")", R"(" width)");
  // Named after the combo box's text as it stands now, spaces kept.
  const std::string fileName = Markers().coatFolder + view.CountryName() + ".png";
  if (!PlainFileExists(fileName)) DownloadToFile(http, imageAddress, fileName);

  Bitmap& surface = view.PictureSurface();
  const Color background = view.BackgroundColor();
  surface.SetPenColor(background);
  surface.SetBrushColor(background);
  surface.Rectangle(surface.ClipRect());
  DrawPngFile(surface, fileName);
}

}  // namespace

void ReadCountryArticle(const std::vector<std::string>& pageLines, FactsView& view,
                        HttpClient& http) {
  const ArticleMarkers& markers = Markers();
  for (std::size_t i = 0; i < pageLines.size(); ++i) {
    if (!MayHoldMarker(pageLines[i], markers)) continue;
    // Each recognised row replaces the text that the later tests of this step
    // see; the value line is examined again in its own step.
    std::string current = DecodeUtf8Line(pageLines[i]);
    for (const FactRow& row : markers.rows) {
      if (!row.marker.FoundIn(current)) continue;
      current = DecodeUtf8Line(LineAt(pageLines, i + 1));
      view.AddFactLine(row.label + StripMarkup(current) + '"');
    }
    if (markers.coatOfArms.FoundIn(current)) ShowCoatOfArms(current, view, http);
  }
}

void ShowCountryFacts(FactsView& view, HttpClient& http) {
  std::string articleName = view.CountryName();
  view.ClearFacts();
  // No percent-encoding: the working-text bytes go out as they are.
  std::replace(articleName.begin(), articleName.end(), ' ', '_');
  const std::string address = "http://" + std::string(kEncyclopediaHost) + "/wiki/" + articleName;
  const std::vector<std::string> pageLines = FetchPageLines(http, address);
  ReadCountryArticle(pageLines, view, http);
}
