// Windows BMP files of a bitmap, as a 32-bit true-colour display writes them.
#pragma once

#include <filesystem>

#include "image/bitmap.h"

// File header, information header (positive height, 32 bits, no compression),
// then the rows bottom-up as blue, green, red and a zero byte. The file appears
// only when complete: an existing one is replaced by a finished temporary file.
// Throws ImageError with the file name and the system's reason.
void SaveBmpFile(const Bitmap& bitmap, const std::filesystem::path& file);
