// png_to_bmp IN.png OUT.bmp: the flag conversion as one process, for timing
// next to other converters.
#include <cstdio>
#include <exception>

#include "image/bitmap.h"
#include "image/bmp_file.h"
#include "image/png_image.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: png_to_bmp IN.png OUT.bmp\n");
    return 2;
  }
  try {
    const PngImage image = PngImage::Load(argv[1]);
    Bitmap bitmap(image.width(), image.height(), 0xFFFFFF);
    bitmap.Draw(0, 0, image);
    SaveBmpFile(bitmap, argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "png_to_bmp: %s\n", error.what());
    return 1;
  }
  return 0;
}
