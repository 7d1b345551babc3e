/*
 * Loads one place's PNG by its zero-padded index, checks its signature and IHDR chunk, and reads
 * the pixel size from the header. When the file is absent, it falls back to the given default
 * size. It then builds the image-host path from the stem, the index and that width, with two
 * folder levels taken from a hash of the file name.
 */
#include "tools/encyclopedia/images.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "text/file_names.h"

namespace {

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// Commons spreads files over folders named after their name's hash; any
// stable two-digit spread looks alike.
std::string HashFolders(std::string_view fileName) {
  std::uint32_t hash = 2166136261u;
  for (const char c : fileName) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char folders[8];
  // Example: a hash whose low byte is 0x3A gives "3/3a", the first digit from bits 4..7 and the
  // pair from bits 0..7; at most five characters fit the buffer.
  std::snprintf(folders, sizeof folders, "%x/%02x", (hash >> 4) & 0xF, hash & 0xFF);
  return folders;
}

}  // namespace

Image LoadImage(const std::filesystem::path& folder, int index, std::string_view stem,
                int defaultWidth, int defaultHeight) {
  char number[8];
  std::snprintf(number, sizeof number, "%03d", index);
  Image image{{}, defaultWidth, defaultHeight, {}};
  const auto file = folder / (std::string(number) + ".png");
  if (std::ifstream in{file, std::ios::binary}) {
    image.png.assign(std::istreambuf_iterator<char>(in), {});
    static constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    // At least 24 bytes are needed so that the width and height can be read at offsets 16 and 20.
    if (image.png.size() < 24 || image.png.compare(0, 8, kSignature) != 0 ||
        image.png.compare(12, 4, "IHDR") != 0) {
      throw std::runtime_error(PathToUtf8(file) + " is not a PNG file");
    }
    image.width = static_cast<int>(BigEndian32(image.png, 16));
    image.height = static_cast<int>(BigEndian32(image.png, 20));
  }
  const auto svgName = std::string(stem) + "_" + number + ".svg";
  image.path = "/wikipedia/commons/thumb/" + HashFolders(svgName) + "/" + svgName + "/" +
               std::to_string(image.width) + "px-" + svgName + ".png";
  return image;
}
