// Turning a downloaded flag into its numbered Windows bitmap.
#pragma once

#include <string_view>

// Draws the PNG file on a white canvas of the picture's size (honouring its
// transparency) and saves it as a 32-bit BMP, replacing an existing file.
// Both names are working text. Throws when either file fails.
void ConvertFlagToBitmap(std::string_view pngFileName, std::string_view bitmapFileName);
