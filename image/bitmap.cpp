/*
 * Keeps the pixels in one row-major vector of width × height colours. Rectangle and Draw both
 * intersect their target with ClipRect and touch only the rows and columns that remain. Draw picks
 * a per-row copy rule by the image's transparency kind.
 */
#include "image/bitmap.h"

#include <algorithm>
#include <stdexcept>

#include "image/image_error.h"
#include "image/png_image.h"

namespace {

// The result may be empty (left >= right or top >= bottom); every caller tests for that before
// drawing.
Rect Intersect(Rect a, Rect b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// start + extent, held within 0..limit; computed wide so that a far-off start
// cannot overflow.
int EndWithin(int start, int extent, int limit) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(start) + extent, 0, limit));
}

// (colour × alpha + (255 − alpha) × background + 255) / 256 for each channel.
// Red and blue share one word: each sum stays below 65536, so neither spills
// into the other's half.
Color Blend(std::uint32_t argb, Color background) {
  const std::uint32_t alpha = argb >> 24;
  const std::uint32_t rest = 255 - alpha;
  const std::uint32_t redBlue =
      ((argb & 0xFF00FF) * alpha + (background & 0xFF00FF) * rest + 0xFF00FF) >> 8 & 0xFF00FF;
  const std::uint32_t green =
      ((argb & 0xFF00) * alpha + (background & 0xFF00) * rest + 0xFF00) >> 8 & 0xFF00;
  return redBlue | green;
}

// One row of an image onto the surface, for each kind of transparency.
void DrawRow(Transparency kind, const std::uint32_t* source, Color* target, int count) {
  switch (kind) {
    case Transparency::kNone:
      for (int i = 0; i < count; ++i) target[i] = source[i] & 0xFFFFFF;
      break;
    case Transparency::kOneColor:
      for (int i = 0; i < count; ++i) {
        // Alpha 0 marks the transparent colour; any other pixel is copied without its alpha byte.
        if ((source[i] >> 24) != 0) target[i] = source[i] & 0xFFFFFF;
      }
      break;
    case Transparency::kAlpha:
      for (int i = 0; i < count; ++i) target[i] = Blend(source[i], target[i]);
      break;
  }
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color fill) : width_(width), height_(height) {
  if (width < 0 || height < 0) throw ImageError("A bitmap cannot have a negative size");
  pixels_.assign(Offset(0, height), fill);
}

Color Bitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("Bitmap::Pixel outside the surface");
  }
  return pixels_[Offset(x, y)];
}

void Bitmap::Rectangle(Rect rect) {
  const Rect area = Intersect(rect, ClipRect());
  if (area.left >= area.right || area.top >= area.bottom) return;
  for (int y = area.top; y < area.bottom; ++y) {
    Color* row = pixels_.data() + Offset(0, y);
    // Outline pixels go only where the rectangle's own edge lies on the surface: for rect {-2, 0,
    // 3, 4}, rows 1 and 2 get the brush in column 0, because the left edge is off the surface, and
    // the pen in column 2.
    const bool edgeRow = y == rect.top || y == rect.bottom - 1;
    std::fill(row + area.left, row + area.right, edgeRow ? pen_ : brush_);
    if (area.left == rect.left) row[area.left] = pen_;
    if (area.right == rect.right) row[area.right - 1] = pen_;
  }
}

void Bitmap::Draw(int x, int y, const PngImage& image) {
  const Rect area = Intersect(ClipRect(), Rect{x, y, EndWithin(x, image.width(), width_),
                                               EndWithin(y, image.height(), height_)});
  if (area.left >= area.right || area.top >= area.bottom) return;
  for (int row = area.top; row < area.bottom; ++row) {
    // The source row starts area.left - x pixels in: with x = -3, the surface's column 0 takes the
    // image's column 3.
    DrawRow(image.transparency(), image.ArgbRow(row - y) + (area.left - x),
            pixels_.data() + Offset(area.left, row), area.right - area.left);
  }
}
