/*
 * Builds the flag file names by plain concatenation and tells which country names may appear in
 * them.
 */
#include "harvest/flag_files.h"

#include <cstdio>

std::string FlagPngFileName(std::string_view name) {
  std::string fileName(kFlagFolder);
  fileName += name;
  fileName += ".png";
  return fileName;
}

std::string FlagBitmapName(int number, std::string_view name) {
  char digits[16];
  // "%03d" pads to at least three digits; 16 bytes fit the digits and sign of any int.
  const int length = std::snprintf(digits, sizeof digits, "%03d", number);
  std::string fileName(digits, static_cast<std::size_t>(length));
  fileName += '_';
  fileName += name;
  fileName += ".bmp";
  return fileName;
}

bool NamesAFile(std::string_view name) {
  return name.find_first_of("\\/:") == std::string_view::npos;
}
