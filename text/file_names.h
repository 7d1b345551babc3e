// File names as the program writes them ("map\bmp\007_Name.bmp", working text
// with "\" as the separator) and the file system's own paths.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A working-text file name as a native path: Windows-1251 decoded, every "\"
// turned into the native separator. Relative names stay relative to the
// current directory.
std::filesystem::path PathFromWorkingText(std::string_view fileName);

// A path as UTF-8 text, for messages.
std::string PathToUtf8(const std::filesystem::path& path);
