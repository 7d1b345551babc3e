#include "image/draw_png_file.h"

#include "image/png_image.h"
#include "text/file_names.h"

void DrawPngFile(Bitmap& canvas, std::string_view fileName) {
  // The loaded picture is released on return, also when drawing throws.
  const PngImage picture = PngImage::Load(PathFromWorkingText(fileName));
  canvas.Draw(0, 0, picture);
}
