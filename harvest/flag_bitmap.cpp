/*
 * Loads a flag PNG, draws it onto a white bitmap of the same size, so transparent and partly
 * transparent pixels show white, and saves that as a BMP.
 */
#include "harvest/flag_bitmap.h"

#include "image/bitmap.h"
#include "image/bmp_file.h"
#include "image/png_image.h"
#include "text/file_names.h"

namespace {
constexpr Color kWhite = 0xFFFFFF;
}

void ConvertFlagToBitmap(std::string_view pngFileName, std::string_view bitmapFileName) {
  const PngImage picture = PngImage::Load(PathFromWorkingText(pngFileName));
  Bitmap bitmap(picture.width(), picture.height(), kWhite);
  bitmap.Draw(0, 0, picture);
  SaveBmpFile(bitmap, PathFromWorkingText(bitmapFileName));
}
