// The cost of one flag of the pass: outside the network (the grid row, the
// PNG file written, the decode and the bitmap written) and the whole pass
// against a loopback proxy for comparison.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harvest/flag_bitmap.h"
#include "harvest/flag_files.h"
#include "harvest/flag_pass.h"
#include "tests/harvest/flag_png_fixtures.h"
#include "tests/support/scripted_server.h"
#include "text/file_names.h"
#include "web/http_client.h"

namespace fs = std::filesystem;

namespace {

// Works in a fresh folder with "map" and "map\bmp" as the current directory.
class ScratchFolder {
 public:
  ScratchFolder()
      : previous_(fs::current_path()), dir_(fs::temp_directory_path() / "harvest-bench") {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "map" / "bmp");
    fs::current_path(dir_);
  }
  ~ScratchFolder() {
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

 private:
  fs::path previous_;
  fs::path dir_;
};

class NullGrid : public FlagGrid {
 public:
  int FixedRows() const override { return fixed_; }
  void SetFixedRows(int count) override { fixed_ = count; }
  void SetRowCount(int count) override { cells_.resize(static_cast<std::size_t>(count) * 2); }
  void SetCell(int column, int row, std::string_view text) override {
    cells_[static_cast<std::size_t>(row) * 2 + static_cast<std::size_t>(column)] = text;
  }

 private:
  int fixed_ = 1;
  std::vector<std::string> cells_;
};

// Everything one fetched flag costs but the transfer: its grid row, the body
// written to its PNG file, the decode, the white canvas and the BMP file. Each
// flag gets names of its own, as in a pass: replacing a file is far dearer on
// some file systems (ext4 flushes a file that replaces another one).
void BM_FlagOutsideNetwork(benchmark::State& state) {
  ScratchFolder folder;
  NullGrid grid;
  SetGridRowCount(grid, 2);
  const std::string name = "\xD0\xEE\xF1\xF1\xE8\xFF";  // a Cyrillic name, as most are
  int number = 0;
  for (auto _ : state) {
    const std::string flagName = name + std::to_string(number);
    const std::string pngFileName = FlagPngFileName(flagName);
    grid.SetCell(0, 0, flagName);
    grid.SetCell(1, 0,
                 "//upload.wikimedia.org/wikipedia/commons/thumb/f/f3/Flag.svg/22px-Flag.png");
    std::ofstream(PathFromWorkingText(pngFileName), std::ios::binary)
        .write(kTricolourFlagPng.data(), static_cast<std::streamsize>(kTricolourFlagPng.size()));
    ConvertFlagToBitmap(pngFileName,
                        std::string(kFlagBitmapFolder) + FlagBitmapName(number, flagName));
    ++number;
  }
  state.SetItemsProcessed(state.iterations());
}

// The conversion alone (decode, canvas, BMP file), each flag's bitmap a new file.
void BM_ConvertFlag(benchmark::State& state) {
  ScratchFolder folder;
  const std::string pngFileName = FlagPngFileName("flag");
  std::ofstream(PathFromWorkingText(pngFileName), std::ios::binary)
      .write(kTricolourFlagPng.data(), static_cast<std::streamsize>(kTricolourFlagPng.size()));
  int number = 0;
  for (auto _ : state) {
    ConvertFlagToBitmap(pngFileName,
                        std::string(kFlagBitmapFolder) + FlagBitmapName(number++, "flag"));
  }
  state.SetItemsProcessed(state.iterations());
}

// The pass over 100 missing flags, each fetched from a proxy on loopback.
void BM_FlagPassOverLoopback(benchmark::State& state) {
  constexpr int kFlags = 100;
  ScratchFolder folder;
  ScriptedServer proxy;
  proxy.SetDefault(OkResponse(kTricolourFlagPng, "Content-Type: image/png\r\n"));
  HttpClient client;
  client.ProxyParams.ProxyPort = proxy.Port();
  CountryList countries;
  for (int i = 0; i < kFlags; ++i) {
    std::string name = "C";
    name += std::to_string(i);
    countries.AddCountry("//upload.test/" + name + ".png", name);
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& entry : fs::directory_iterator("map")) {
      if (entry.is_regular_file()) fs::remove(entry.path());
    }
    NullGrid grid;
    state.ResumeTiming();
    RunFlagPass(client, countries, grid);
  }
  state.SetItemsProcessed(state.iterations() * kFlags);
}

}  // namespace

BENCHMARK(BM_FlagOutsideNetwork)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertFlag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlagPassOverLoopback)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
