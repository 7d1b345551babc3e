// Names of the flag files: "map\<name>.png" as downloaded and the numbered
// bitmaps "map\bmp\<NNN>_<name>.bmp". All working text with "\" separators.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kFlagFolder = "map\\";
inline constexpr std::string_view kFlagBitmapFolder = "map\\bmp\\";

// "map\" + name + ".png".
std::string FlagPngFileName(std::string_view name);

// The bitmap's name inside its folder: the number with at least three digits,
// zero-padded ("007", "042", "1000"), "_", the name, ".bmp".
std::string FlagBitmapName(int number, std::string_view name);

// Whether a country name can stand in a file name at all: one holding "\",
// "/" or ":" names no file and gets no flag files.
bool NamesAFile(std::string_view name);
