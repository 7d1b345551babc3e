#include "facts/country_facts.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "image/draw_png_file.h"
#include "text/file_names.h"
#include "text/markup.h"
#include "text/utf8_decode.h"
#include "web/download.h"
#include "web/encyclopedia.h"
#include "web/page_lines.h"

namespace {

struct FactRow {
  std::string marker;  // sought in the line; the value is on the line after it
  std::string label;
};

// The article's Cyrillic markers and labels in working text, converted once.
struct ArticleMarkers {
  std::array<FactRow, 4> rows;
  std::string coatOfArms;
  std::string coatFolder;
};

const ArticleMarkers& Markers() {
  static const ArticleMarkers markers{
      {{
          {DecodeUtf8Line(R"(title="Столица">Столица</a></b></td>)"),
           DecodeUtf8Line(R"(Столица ")")},
          {DecodeUtf8Line(R"(title="Валюта">Валюта</a></b></td>)"), DecodeUtf8Line(R"(Валюта ")")},
          {DecodeUtf8Line(R"(">Интернет-домен</a></b></td>)"),
           DecodeUtf8Line(R"(Интернет-домен ")")},
          {DecodeUtf8Line(R"(>Код ISO</a></b></td>)"), DecodeUtf8Line(R"(Код ISO ")")},
      }},
      DecodeUtf8Line(R"(<img alt="Герб")"),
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
    // Each recognised row replaces the text that the later tests of this step
    // see; the value line is examined again in its own step.
    std::string current = DecodeUtf8Line(pageLines[i]);
    for (const FactRow& row : markers.rows) {
      if (!ContainsText(current, row.marker)) continue;
      current = DecodeUtf8Line(LineAt(pageLines, i + 1));
      view.AddFactLine(row.label + StripMarkup(current) + '"');
    }
    if (ContainsText(current, markers.coatOfArms)) ShowCoatOfArms(current, view, http);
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
