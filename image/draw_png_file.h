// Drawing a PNG file on a canvas: the coat of arms in the picture box.
#pragma once

#include <string_view>

#include "image/bitmap.h"

// Loads the file (working text: Windows-1251, "\" as the separator) and draws
// it at (0, 0) at its own size with its transparency. Throws ImageError when the
// file cannot be opened or is not a valid PNG; the canvas is then unchanged.
void DrawPngFile(Bitmap& canvas, std::string_view fileName);
