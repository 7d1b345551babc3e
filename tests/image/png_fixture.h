// PNG files made with libpng for the tests and benchmarks, and the surgery that
// turns them into damaged files.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/png_image.h"

struct PngSpec {
  int width = 1;
  int height = 1;
  int colorType = 0;  // PNG_COLOR_TYPE_*
  int bitDepth = 8;
  bool interlaced = false;
  // Row-major, every channel of every pixel, at the file's bit depth.
  std::vector<std::uint16_t> samples;
  std::vector<std::array<std::uint8_t, 3>> palette;
  // The transparency chunk: alpha per palette entry, or the transparent grey
  // (first value) or RGB colour.
  std::vector<std::uint8_t> paletteAlpha;
  std::optional<std::array<std::uint16_t, 3>> transparentColor;
};

std::string EncodePng(const PngSpec& spec);

// The file with one more chunk right after IHDR, its CRC correct.
std::string WithChunk(std::string_view png, std::string_view type, std::string_view data);
// A 4-byte big-endian value.
std::string BigEndian32(std::uint32_t value);
// Overwrites bytes of the IHDR data (offset 0 is the width) and mends its CRC.
std::string WithIhdrBytes(std::string png, std::size_t offset, std::string_view bytes);
// The offset of the first chunk of this type (its length field).
std::size_t ChunkOffset(std::string_view png, std::string_view type);

PngImage DecodePng(std::string_view png);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& file);

// A fresh empty folder, removed again with the object.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
