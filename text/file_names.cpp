/*
 * Converts between the program's Windows-1251 file names, which use backslashes, and native file
 * system paths, going through UTF-8 both ways.
 */
#include "text/file_names.h"

#include "text/win1251.h"

std::filesystem::path PathFromWorkingText(std::string_view fileName) {
  const std::string utf8 = Win1251ToUtf8(fileName);
  // The UTF-8 bytes are copied unchanged into char8_t so that path reads them as UTF-8.
  std::u8string native(utf8.begin(), utf8.end());
  for (char8_t& c : native) {
    if (c == u8'\\') c = static_cast<char8_t>(std::filesystem::path::preferred_separator);
  }
  return std::filesystem::path(native);
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
