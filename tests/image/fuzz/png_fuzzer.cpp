// libFuzzer target: any bytes as a PNG file, drawn on a picture box and on a
// flag's white canvas. Only ImageError may come out; anything else is a find.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "image/bitmap.h"
#include "image/image_error.h"
#include "image/png_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    const PngImage image = PngImage::Read(in, "fuzz.png");
    Bitmap pictureBox(249, 209, 0xF0F0F0);
    pictureBox.Draw(0, 0, image);
    // The flag's canvas has the image's own size; keep the runs quick.
    if (static_cast<std::int64_t>(image.width()) * image.height() <= 1'000'000) {
      Bitmap flag(image.width(), image.height(), 0xFFFFFF);
      flag.Draw(0, 0, image);
    }
  } catch (const ImageError&) {
  }
  return 0;
}
