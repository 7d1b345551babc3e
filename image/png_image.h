// A decoded PNG image: 8-bit colour with its kind of transparency, as the
// drawing of flags and coats of arms needs it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>

#include "image/bitmap.h"

enum class Transparency {
  kNone,      // every pixel is opaque
  kOneColor,  // pixels of one marked colour are fully transparent, the others opaque
  kAlpha,     // every pixel carries an alpha value
};

// Larger images are refused before any pixel memory is taken: the files come
// from the network.
inline constexpr std::uint64_t kMaxPngPixels = 64'000'000;

class PngImage {
 public:
  // Reads a PNG file of any colour type, bit depth and interlace. 16-bit samples
  // keep their high byte; a gamma chunk with a non-zero value corrects the colour
  // samples (never alpha). Throws ImageError naming the file: when it cannot be
  // opened or read (with the system's reason) or is not a valid PNG.
  static PngImage Load(const std::filesystem::path& file);

  // The same from a stream; file names it in messages.
  static PngImage Read(std::istream& in, const std::filesystem::path& file);

  int width() const { return width_; }
  int height() const { return height_; }
  Transparency transparency() const { return transparency_; }

  Color Pixel(int x, int y) const { return Argb(x, y) & 0xFFFFFF; }
  // The pixel's alpha: 255 where opaque, 0 where fully transparent.
  std::uint8_t Alpha(int x, int y) const { return static_cast<std::uint8_t>(Argb(x, y) >> 24); }
  // Row y, top-down, width() pixels of 0xAARRGGBB.
  const std::uint32_t* ArgbRow(int y) const {
    return pixels_.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }

 private:
  PngImage() = default;
  std::uint32_t Argb(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  Transparency transparency_ = Transparency::kNone;
  // Not value-initialised: a large image is filled by the decoder row by row.
  std::unique_ptr<std::uint32_t[]> pixels_;
};
