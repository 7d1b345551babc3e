/*
 * Inspects the files the commands leave under "map" from outside the program. CountFiles counts
 * plain files of one extension in one folder. StoredFileDefects walks "map", "map/герб" and
 * "map/bmp", passing PNG files to PngDefect, which tries to load them, and bitmaps to BmpDefect,
 * which checks the header, the exact length and the size of the matching flag. Any file with an
 * unexpected extension is also reported, and each defect becomes one line naming its file.
 */
#include "tests/e2e/stored_files.h"

#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>

#include "image/png_image.h"

namespace fs = std::filesystem;

namespace {

// Reads `size` bytes from `at`, highest first; bytes 36 0C 00 00 give 0x0C36 = 3126. The caller
// ensures the bytes exist.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// Why the PNG file does not load, or "" when it does.
std::string PngDefect(const fs::path& file, int* width = nullptr, int* height = nullptr) {
  // A load failure comes back as its message, so callers get a reason string instead of an
  // exception.
  try {
    const PngImage image = PngImage::Load(file);
    if (width != nullptr) *width = image.width();
    if (height != nullptr) *height = image.height();
    return "";
  } catch (const std::exception& error) {
    return error.what();
  }
}

// A complete 32-bit bitmap of its flag's size, as "map/bmp/NNN_<name>.bmp"
// belongs to "map/<name>.png"; "" when it is.
std::string BmpDefect(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  // 54 bytes is the 14-byte file header plus the 40-byte info header, so the field reads below
  // stay in range.
  if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return "no bitmap header";
  const auto width = LittleEndian(bytes, 18, 4);
  const auto height = LittleEndian(bytes, 22, 4);
  // Checks the stored file size, the pixel offset, 32 bits per pixel and the exact length; a 25 x
  // 15 flag needs 54 + 25 * 15 * 4 = 1554 bytes. The product is taken in 64 bits so it cannot
  // wrap.
  if (LittleEndian(bytes, 2, 4) != bytes.size() || LittleEndian(bytes, 10, 4) != 54 ||
      LittleEndian(bytes, 28, 2) != 32 || bytes.size() != 54 + std::uint64_t{width} * height * 4) {
    return "incomplete: " + std::to_string(bytes.size()) + " bytes for " + std::to_string(width) +
           " x " + std::to_string(height);
  }
  const std::string stem = file.stem().string();
  // "map/bmp/012_X.bmp" maps to "map/X.png": everything after the first underscore, two folders
  // up.
  const fs::path flag =
      file.parent_path().parent_path() / (stem.substr(stem.find('_') + 1) + ".png");
  int flagWidth = 0;
  int flagHeight = 0;
  if (const std::string defect = PngDefect(flag, &flagWidth, &flagHeight); !defect.empty()) {
    return "its flag: " + defect;
  }
  if (static_cast<int>(width) != flagWidth || static_cast<int>(height) != flagHeight) {
    return "not the size of its flag";
  }
  return "";
}

}  // namespace

int CountFiles(const fs::path& folder, const std::string& extension) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    count += entry.is_regular_file() && entry.path().extension() == extension;
  }
  return count;
}

std::vector<std::string> StoredFileDefects() {
  std::vector<std::string> defects;
  const auto check = [&defects](const fs::path& folder, const std::string& extension,
                                std::string (*defectOf)(const fs::path&)) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      // Skips subfolders, so "map/bmp" and "map/герб" are not reported as stray files of "map".
      if (entry.is_directory()) continue;
      const fs::path& file = entry.path();
      const std::string defect =
          file.extension() == extension ? defectOf(file) : "not a " + extension + " file";
      if (!defect.empty()) defects.push_back(file.string() + ": " + defect);
    }
  };
  // The lambda drops PngDefect's optional size outputs so it fits the one-argument function
  // pointer that check takes.
  const auto png = [](const fs::path& file) { return PngDefect(file); };
  check("map", ".png", png);
  check(fs::path("map") / "герб", ".png", png);
  check(fs::path("map") / "bmp", ".bmp", BmpDefect);
  return defects;
}
