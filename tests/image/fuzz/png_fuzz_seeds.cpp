// png_fuzz_seeds DIR: a starting corpus of small valid files, one per colour
// type and bit depth, with transparency, gamma and interlacing.
#include <png.h>

#include <cstdio>
#include <string>

#include "png_fixture.h"

// Writes one 9 x 7 file for each colour type, bit depth and interlace choice: 15 depth settings
// times 2, so seed0.png to seed29.png. Wrong argument count gives exit status 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: png_fuzz_seeds DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  struct Format {
    int colorType;
    int channels;
    std::vector<int> depths;
  };
  const Format formats[] = {
      {PNG_COLOR_TYPE_GRAY, 1, {1, 2, 4, 8, 16}}, {PNG_COLOR_TYPE_GRAY_ALPHA, 2, {8, 16}},
      {PNG_COLOR_TYPE_RGB, 3, {8, 16}},           {PNG_COLOR_TYPE_RGB_ALPHA, 4, {8, 16}},
      {PNG_COLOR_TYPE_PALETTE, 1, {1, 2, 4, 8}},
  };
  int count = 0;
  for (const Format& format : formats) {
    for (const int depth : format.depths) {
      for (const bool interlaced : {false, true}) {
        PngSpec spec;
        spec.width = 9;
        spec.height = 7;
        spec.colorType = format.colorType;
        spec.bitDepth = depth;
        spec.interlaced = interlaced;
        // The largest sample value at this depth; samples cycle as i × 37 modulo top + 1, so every
        // value stays in range.
        const int top = (1 << depth) - 1;
        for (int i = 0; i < spec.width * spec.height * format.channels; ++i) {
          spec.samples.push_back(static_cast<std::uint16_t>(i * 37 % (top + 1)));
        }
        if (format.colorType == PNG_COLOR_TYPE_PALETTE) {
          // One palette entry per possible index, so every sample has a colour; the cast keeps i ×
          // 50 within a byte.
          for (int i = 0; i <= top; ++i) {
            spec.palette.push_back({static_cast<std::uint8_t>(i * 50), 0, 255});
          }
          // The first two palette entries get alpha 0 and 128, and the rest stay opaque.
          spec.paletteAlpha = {0, 128};
        } else if ((format.colorType & PNG_COLOR_MASK_ALPHA) == 0) {
          // Colour types without an alpha channel get a tRNS key colour of zero.
          spec.transparentColor = {{0, 0, 0}};
        }
        std::string png = EncodePng(spec);
        // Interlaced seeds also carry a gAMA chunk, inserted right after IHDR.
        if (interlaced) png = WithChunk(png, "gAMA", BigEndian32(100000));
        WriteBytes(dir / ("seed" + std::to_string(count++) + ".png"), png);
      }
    }
  }
  return 0;
}
