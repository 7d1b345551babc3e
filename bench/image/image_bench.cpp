// POSIX only (getrusage, a shell): a developer's benchmark, never shipped.
// A flag's conversion (load a PNG, draw it on white, save a BMP) for a 22 x 15
// flag and a 2000 x 2000 RGBA picture: in process, as a process of our own,
// and, as the yardstick, ImageMagick's convert doing the same. Then the stand-in
// encyclopedia's own flags and coats of arms, loaded and drawn one after another
// as the flag harvest and the all-coats pass do.
#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "image/bitmap.h"
#include "image/bmp_file.h"
#include "image/png_image.h"
#include "png_fixture.h"

namespace {

std::string MakeRgba(int width, int height) {
  PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  spec.samples.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Smooth areas with an edge and an alpha ramp, as pictures have.
      const bool stripe = (x / 7 + y / 5) % 3 == 0;
      spec.samples.insert(spec.samples.end(),
                          {static_cast<std::uint16_t>(stripe ? 200 : x * 255 / width),
                           static_cast<std::uint16_t>(y * 255 / height),
                           static_cast<std::uint16_t>(stripe ? 40 : 128),
                           static_cast<std::uint16_t>((x + y) % 256)});
    }
  }
  return EncodePng(spec);
}

struct Fixtures {
  TempDir dir;
  std::filesystem::path flag = dir.path() / "flag.png";
  std::filesystem::path large = dir.path() / "large.png";

  Fixtures() {
    WriteBytes(flag, MakeRgba(22, 15));
    WriteBytes(large, MakeRgba(2000, 2000));
  }
};

const Fixtures& Files() {
  static const Fixtures fixtures;
  return fixtures;
}

const std::filesystem::path& Input(const benchmark::State& state) {
  return state.range(0) == 0 ? Files().flag : Files().large;
}

void Convert(const std::filesystem::path& in, const std::filesystem::path& out) {
  const PngImage image = PngImage::Load(in);
  Bitmap bitmap(image.width(), image.height(), 0xFFFFFF);
  bitmap.Draw(0, 0, image);
  SaveBmpFile(bitmap, out);
}

void BM_InProcess(benchmark::State& state) {
  const std::filesystem::path out = Files().dir.path() / "in_process.bmp";
  for (auto _ : state) Convert(Input(state), out);
}

double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The CPU column counts only this process; the child's CPU time (user + system,
// shell included) goes to the child_cpu_ms counter.
// The stages of the large conversion on their own.
void BM_Load(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PngImage::Load(Files().large));
}

void BM_DrawOnWhite(benchmark::State& state) {
  const PngImage image = PngImage::Load(Files().large);
  for (auto _ : state) {
    Bitmap bitmap(image.width(), image.height(), 0xFFFFFF);
    bitmap.Draw(0, 0, image);
    benchmark::DoNotOptimize(bitmap.Row(0));
  }
}

void BM_SaveBmp(benchmark::State& state) {
  const Bitmap bitmap(2000, 2000, 0x123456);
  for (auto _ : state) SaveBmpFile(bitmap, Files().dir.path() / "save.bmp");
}

void RunCommand(benchmark::State& state, const std::string& command) {
  const double before = ChildrenCpuSeconds();
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      break;
    }
  }
  state.counters["child_cpu_ms"] = benchmark::Counter((ChildrenCpuSeconds() - before) * 1000 /
                                                      static_cast<double>(state.iterations()));
}

void BM_OwnProcess(benchmark::State& state) {
  RunCommand(state, std::string(PNG_TO_BMP) + " '" + Input(state).string() + "' '" +
                        (Files().dir.path() / "own.bmp").string() + "'");
}

void BM_ImageMagick(benchmark::State& state) {
  RunCommand(state, "convert '" + Input(state).string() + "' -background white -flatten 'BMP3:" +
                        (Files().dir.path() / "magick.bmp").string() + "'");
}

// The stand-in's images of one kind: argument 0 the flags, 1 the coats of arms.
const std::vector<std::filesystem::path>& RealImages(const benchmark::State& state) {
  static const auto list = [](const char* kind) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(STANDIN_IMAGES) / kind)) {
      if (entry.path().extension() == ".png") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
  };
  static const std::vector<std::filesystem::path> flags = list("flags");
  static const std::vector<std::filesystem::path> coats = list("coats");
  return state.range(0) == 0 ? flags : coats;
}

void CountImages(benchmark::State& state, std::size_t perPass) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * perPass));
}

void BM_LoadReal(benchmark::State& state) {
  const auto& files = RealImages(state);
  for (auto _ : state) {
    for (const auto& file : files) benchmark::DoNotOptimize(PngImage::Load(file));
  }
  CountImages(state, files.size());
}

// Decoding alone: the files' bytes already in memory.
void BM_ReadRealFromMemory(benchmark::State& state) {
  std::vector<std::string> contents;
  for (const auto& file : RealImages(state)) contents.push_back(ReadBytes(file));
  for (auto _ : state) {
    for (const std::string& bytes : contents) {
      std::istringstream in(bytes);
      benchmark::DoNotOptimize(PngImage::Read(in, "memory.png"));
    }
  }
  CountImages(state, contents.size());
}

// Each image drawn on the same grey 249 x 209 surface, as the picture box is.
void BM_DrawReal(benchmark::State& state) {
  std::vector<PngImage> images;
  for (const auto& file : RealImages(state)) images.push_back(PngImage::Load(file));
  Bitmap surface(249, 209, 0xF0F0F0);
  for (auto _ : state) {
    for (const PngImage& image : images) surface.Draw(0, 0, image);
    benchmark::DoNotOptimize(surface.Row(0));
  }
  CountImages(state, images.size());
}

// Argument 0: the 22 x 15 flag; 1: the 2000 x 2000 picture.
BENCHMARK(BM_InProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageMagick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawOnWhite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBmp)->Unit(benchmark::kMillisecond);
// Argument 0: the stand-in's 259 flags; 1: its 259 coats of arms.
BENCHMARK(BM_LoadReal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRealFromMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawReal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
