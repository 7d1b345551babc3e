// Line helpers over a 1 MB article-like page, next to a plain byte-copy loop
// over the same lines as the memory-bound yardstick.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/markup.h"
#include "text/utf8_decode.h"

namespace {

// Cycles the seven shapes until their sizes sum to 1u << 20 = 1,048,576 bytes; no line-break byte
// is counted and the empty shape adds nothing.
std::vector<std::string> MakePage() {
  const std::vector<std::string> shapes = {
      R"(<tr><th><b><a href="/wiki/%D0%A1%D1%82%D0%BE%D0%BB%D0%B8%D1%86%D0%B0" title="Столица">Столица</a></b></td>)",
      R"(<td><a href="/wiki/%D0%9C%D0%BE%D1%81%D0%BA%D0%B2%D0%B0" title="Москва">Москва</a>&#160;<sup>[1]</sup></td>)",
      "<p>Российская Федерация — государство в Восточной Европе и Северной Азии. Площадь "
      "территории составляет 17&nbsp;125&nbsp;191 км², население страны (в пределах её "
      "заявленной территории) 146&nbsp;119&nbsp;928 чел.</p>",
      R"(<li class="interlanguage-link"><a href="//en.wikipedia.org/wiki/Russia" title="Russia – English" lang="en">English</a></li>)",
      R"(<script>mw.config.set({"wgPageName":"Россия","wgTitle":"Россия","wgCurRevisionId":123456});</script>)",
      "",
      R"(<td class="plainlist"><span class="flagicon"><img alt="" src="//upload.wikimedia.org/wikipedia/commons/thumb/f/f3/Flag_of_Russia.svg/22px-Flag_of_Russia.svg.png" width="22" height="15" /></span></td>)",
  };
  std::vector<std::string> lines;
  std::size_t total = 0;
  for (std::size_t i = 0; total < (1u << 20); ++i) {
    lines.push_back(shapes[i % shapes.size()]);
    total += lines.back().size();
  }
  return lines;
}

const std::vector<std::string>& Page() {
  // Built once on first call and shared by all three benchmarks, outside their timed loops.
  static const std::vector<std::string> page = MakePage();
  return page;
}

// Times fn over every page line; the bytes per iteration are the page's total size, so the three
// rates compare directly.
template <typename Fn>
void RunOverPage(benchmark::State& state, Fn fn) {
  const auto& page = Page();
  std::size_t bytes = 0;
  for (const auto& line : page) bytes += line.size();
  for (auto _ : state) {
    // DoNotOptimize keeps each result alive, so the call is not dropped as unused.
    for (const auto& line : page) benchmark::DoNotOptimize(fn(line));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// A per-byte loop into a preallocated string: one allocation and one read and write of each byte,
// the yardstick for helpers that return a new string.
std::string CopyBytes(const std::string& line) {
  std::string out(line.size(), '\0');
  for (std::size_t i = 0; i < line.size(); ++i) out[i] = line[i];
  return out;
}

void BM_ByteCopy(benchmark::State& state) { RunOverPage(state, CopyBytes); }
void BM_DecodeUtf8Line(benchmark::State& state) {
  RunOverPage(state, [](const std::string& line) { return DecodeUtf8Line(line); });
}
void BM_StripMarkup(benchmark::State& state) {
  RunOverPage(state, [](const std::string& line) { return StripMarkup(line); });
}

// Registered with the default unit, each reporting bytes per second from SetBytesProcessed.
BENCHMARK(BM_ByteCopy);
BENCHMARK(BM_DecodeUtf8Line);
BENCHMARK(BM_StripMarkup);

}  // namespace

BENCHMARK_MAIN();
