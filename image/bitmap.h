// A drawing surface of 32-bit pixels: the blank canvas of a flag's bitmap and
// the picture box that shows a coat of arms.
#pragma once

#include <cstdint>
#include <vector>

class PngImage;

// 0x00RRGGBB.
using Color = std::uint32_t;

// Right and bottom are exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool operator==(const Rect&) const = default;
};

class Bitmap {
 public:
  // Throws ImageError for a negative size.
  Bitmap(int width, int height, Color fill);

  int width() const { return width_; }
  int height() const { return height_; }
  // Throws std::out_of_range outside the surface.
  Color Pixel(int x, int y) const;
  // Row y (0 <= y < height()), top-down, width() pixels.
  const Color* Row(int y) const { return pixels_.data() + Offset(0, y); }

  // A new surface draws with a black pen and a white brush.
  void SetPenColor(Color color) { pen_ = color; }
  void SetBrushColor(Color color) { brush_ = color; }
  // The whole surface.
  Rect ClipRect() const { return Rect{0, 0, width_, height_}; }
  // A one-pixel outline in the pen colour with the interior in the brush colour,
  // cut to the surface.
  void Rectangle(Rect rect);
  // The image at its own size with its top-left corner at (x, y), cut to the
  // surface: opaque pixels replace the background, transparent ones leave it,
  // alpha pixels are blended with it.
  void Draw(int x, int y, const PngImage& image);

 private:
  std::size_t Offset(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  std::vector<Color> pixels_;
  Color pen_ = 0x000000;
  Color brush_ = 0xFFFFFF;
};
