// The country-facts pass over a 2 MB article already fetched: everything the
// command does besides the network, one coat-of-arms drawing included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "facts/country_facts.h"
#include "text/utf8_decode.h"
#include "web/http_client.h"

namespace {

namespace fs = std::filesystem;

// A coat of arms of the stand-in encyclopedia (100 x 120, RGB).
const fs::path kStandInCoat = WORLDFLAGS_STANDIN_COAT;

// A facts view that only counts the non-empty fact lines it receives and keeps one drawing surface
// for the coat of arms across all iterations.
class CountingView : public FactsView {
 public:
  std::size_t lines = 0;
  std::optional<Bitmap> surface;

  // The name the coat file is looked up by; the benchmark copies a coat of arms in under this name
  // beforehand.
  std::string CountryName() override { return DecodeUtf8Line("Россия"); }
  void ClearFacts() override { lines = 0; }
  // A bool adds one or zero; each recognised row arrives as label, value and a closing quote, so
  // it is never empty.
  void AddFactLine(std::string_view line) override { lines += !line.empty(); }
  Bitmap& PictureSurface() override {
    // Made on first use at the picture box's 249 x 209 and then reused, so later iterations pay no
    // allocation.
    if (!surface) surface.emplace(249, 209, 0);
    return *surface;
  }
  Color BackgroundColor() override { return 0xF0F0F0; }
};

// Article-like lines with every row and the coat of arms where an infobox
// puts them, then body text, links and scripts up to 2 MB.
std::vector<std::string> MakeArticle() {
  // Each row's marker line is followed by its value line, because the pass reads the value from
  // the line after the marker.
  std::vector<std::string> lines = {
      R"(<tr><th><b><a href="/wiki/Capital" title="Столица">Столица</a></b></td>)",
      R"(<td><a href="/wiki/Moscow" title="Москва">Москва</a>&#160;<sup>[1]</sup></td>)",
      R"(<tr><th><b><a href="/wiki/Currency" title="Валюта">Валюта</a></b></td>)",
      R"(<td><a href="/wiki/Rouble" title="Российский рубль">Российский рубль</a> (RUB)</td>)",
      R"(<tr><th><b><a href="/wiki/TLD" title="Домен">Интернет-домен</a></b></td>)",
      R"(<td>.ru, .рф</td>)",
      R"(<tr><th><b><a href="/wiki/ISO" title="ISO 3166-1">Код ISO</a></b></td>)",
      R"(<td>RU</td>)",
      R"(<td><a href="/wiki/File:Coat.svg"><img alt="Герб" src="//upload.wikimedia.org/coat.png" width="100" height="90" /></a></td>)",
  };
  // Filler that matches none of the markers; the flag icon's image has an empty alt, so it is not
  // taken for the coat of arms.
  const std::vector<std::string> shapes = {
      "<p>Российская Федерация — государство в Восточной Европе и Северной Азии. Площадь "
      "территории составляет 17&nbsp;125&nbsp;191 км², население страны 146&nbsp;119&nbsp;928 "
      "чел.</p>",
      R"(<li class="interlanguage-link"><a href="//en.wikipedia.org/wiki/Russia" title="Russia – English" lang="en">English</a></li>)",
      R"(<script>mw.config.set({"wgPageName":"Россия","wgTitle":"Россия","wgCurRevisionId":123456});</script>)",
      "",
      R"(<td class="plainlist"><span class="flagicon"><img alt="" src="//upload.wikimedia.org/Flag_of_Russia.png" width="22" height="15" /></span></td>)",
  };
  std::size_t total = 0;
  for (const auto& line : lines) total += line.size();
  // Cycles the filler until the text reaches 2u << 20 = 2,097,152 bytes, each added line counted
  // with one byte for its line break.
  for (std::size_t i = 0; total < (2u << 20); ++i) {
    lines.push_back(shapes[i % shapes.size()]);
    total += lines.back().size() + 1;
  }
  return lines;
}

void BM_ReadCountryArticle(benchmark::State& state) {
  // The pass works relative to the current folder, so it moves to a scratch folder holding the
  // coat and is restored at the end.
  const fs::path previousDir = fs::current_path();
  const fs::path workDir = fs::temp_directory_path() / "facts-bench";
  fs::create_directories(workDir / "map" / "герб");
  fs::copy_file(kStandInCoat, workDir / "map" / "герб" / "Россия.png",
                fs::copy_options::overwrite_existing);
  fs::current_path(workDir);

  const std::vector<std::string> article = MakeArticle();
  std::size_t bytes = 0;
  for (const auto& line : article) bytes += line.size() + 1;
  CountingView view;
  HttpClient http;
  for (auto _ : state) {
    // Reset each time so that, after the loop, the count is that of a single pass.
    view.ClearFacts();
    ReadCountryArticle(article, view, http);
  }
  // Anything but four means the pass did not read exactly the article's four rows.
  if (view.lines != 4) state.SkipWithError("the rows were not all found");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));

  fs::current_path(previousDir);
  fs::remove_all(workDir);
}

BENCHMARK(BM_ReadCountryArticle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
