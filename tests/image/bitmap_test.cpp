/*
 * Tests Bitmap filling, clipping and drawing. The Picture helper turns a bitmap into rows of
 * letters so that whole images can be compared at once. Rectangle is checked for a pen outline
 * around a brush interior, with clipping to the surface. Draw is checked for alpha blending
 * against a per-channel formula, for a single transparent colour, and for cutting at any position,
 * including the int limits. Images are built as PngSpec values, encoded through libpng and decoded
 * back with DecodePng.
 */
#include "image/bitmap.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "image/image_error.h"
#include "image/png_image.h"
#include "png_fixture.h"

namespace {

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kGrey = 0x808080;

// Each pixel becomes the letter of the last key entry whose colour equals it, or '?' when no entry
// matches.
std::vector<std::string> Picture(const Bitmap& bitmap,
                                 const std::vector<std::pair<Color, char>>& key) {
  std::vector<std::string> rows;
  for (int y = 0; y < bitmap.height(); ++y) {
    std::string row;
    for (int x = 0; x < bitmap.width(); ++x) {
      char symbol = '?';
      for (const auto& [color, letter] : key) {
        if (bitmap.Row(y)[x] == color) symbol = letter;
      }
      row += symbol;
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(BitmapTest, StartsFilledAndRefusesANegativeSize) {
  // Width 3 and height 2, so valid x runs 0..2 and y runs 0..1, and the clip rectangle spans the
  // whole surface.
  const Bitmap bitmap(3, 2, 0x123456);
  EXPECT_EQ(bitmap.ClipRect(), (Rect{0, 0, 3, 2}));
  EXPECT_EQ(bitmap.Pixel(2, 1), 0x123456u);
  // Pixel checks its bounds, so x equal to the width throws instead of reading past the row.
  EXPECT_THROW(bitmap.Pixel(3, 0), std::out_of_range);
  EXPECT_THROW(Bitmap(-1, 2, 0), ImageError);
  // A zero size is allowed and gives an empty clip rectangle; only a negative size is refused.
  EXPECT_EQ(Bitmap(0, 0, 0).ClipRect(), (Rect{0, 0, 0, 0}));
}

TEST(BitmapTest, RectangleHasAPenOutlineAndABrushInterior) {
  Bitmap bitmap(6, 5, 0);
  const std::vector<std::pair<Color, char>> key = {{0, '.'}, {0xFF0000, 'P'}, {0x0000FF, 'b'}};
  EXPECT_EQ(Picture(bitmap, key)[0], "......") << "the pen and brush are not used before drawing";

  bitmap.SetPenColor(0xFF0000);
  bitmap.SetBrushColor(0x0000FF);
  // The right and bottom edges are exclusive: columns 1..4 and rows 1..3 are covered, the border
  // gets the pen and the 2 x 1 inside gets the brush.
  bitmap.Rectangle(Rect{1, 1, 5, 4});
  EXPECT_EQ(Picture(bitmap, key),
            (std::vector<std::string>{"......", ".PPPP.", ".PbbP.", ".PPPP.", "......"}));

  // Cut to the surface: only the edges that lie on it are drawn.
  bitmap.Rectangle(Rect{-2, 2, 3, 9});
  // Visible part is columns 0..2, rows 2..4: the top edge (row 2) and right edge (column 2) are
  // drawn, while the left edge at column -2 and bottom edge at row 8 fall off the surface, so rows
  // 3..4 show brush at columns 0..1.
  EXPECT_EQ(Picture(bitmap, key),
            (std::vector<std::string>{"......", ".PPPP.", "PPPbP.", "bbPPP.", "bbP..."}));

  // Blanking with one colour for both, as the picture box is blanked.
  bitmap.SetPenColor(0xF0F0F0);
  bitmap.SetBrushColor(0xF0F0F0);
  bitmap.Rectangle(bitmap.ClipRect());
  EXPECT_EQ(Picture(bitmap, {{0xF0F0F0, '#'}}), std::vector<std::string>(5, "######"));

  // A rectangle whose right and bottom lie before its left and top counts as empty and draws
  // nothing.
  bitmap.Rectangle(Rect{4, 4, 2, 2});  // empty
  bitmap.Rectangle(Rect{7, 0, 9, 5});  // off the surface
  EXPECT_EQ(Picture(bitmap, {{0xF0F0F0, '#'}}), std::vector<std::string>(5, "######"));
}

// Builds an 8-bit RGBA image of the given size by encoding it with libpng and reading it back, so
// the decoder's alpha path is exercised too.
PngImage Rgba(int width, int height, std::vector<std::uint16_t> samples) {
  PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  spec.samples = std::move(samples);
  return DecodePng(EncodePng(spec));
}

TEST(BitmapTest, AlphaIsBlendedWithTheBackground) {
  struct Case {
    std::uint16_t color;
    std::uint16_t alpha;
    Color overWhite;
    Color overGrey;
  };
  // (colour × alpha + (255 − alpha) × background + 255) / 256, rounded down.
  const std::vector<Case> cases = {
      {0, 128, 0x7F7F7F, 0x404040},   {0, 0, kWhite, kGrey},        {0, 255, 0x000000, 0x000000},
      {200, 255, 0xC8C8C8, 0xC8C8C8}, {255, 255, kWhite, kWhite},   {200, 100, 0xE9E9E9, 0x9C9C9C},
      {255, 1, kWhite, 0x808080},     {0, 254, 0x010101, 0x010101},
  };
  // Worked example for colour 200, alpha 100 over white: (200 × 100 + 155 × 255 + 255) / 256 =
  // 59780 / 256 = 233 = 0xE9; over grey it is 40095 / 256 = 156 = 0x9C.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour " << c.color << " alpha " << c.alpha);
    const PngImage pixel = Rgba(1, 1, {c.color, c.color, c.color, c.alpha});
    // A pixel with partial alpha must be reported as having an alpha channel, or Draw would take
    // another path.
    ASSERT_EQ(pixel.transparency(), Transparency::kAlpha);
    for (const auto& [background, expected] :
         {std::pair{kWhite, c.overWhite}, {kGrey, c.overGrey}}) {
      Bitmap bitmap(1, 1, background);
      bitmap.Draw(0, 0, pixel);
      EXPECT_EQ(bitmap.Pixel(0, 0), expected) << std::hex << "over " << background;
    }
  }
  // Each channel on its own.
  Bitmap bitmap(1, 1, 0x00FF80);
  bitmap.Draw(0, 0, Rgba(1, 1, {255, 0, 100, 128}));
  // Red (255 × 128 + 255) / 256 = 128, green (127 × 255 + 255) / 256 = 127, blue (100 × 128 + 127
  // × 128 + 255) / 256 = 114, giving 0x807F72.
  EXPECT_EQ(bitmap.Pixel(0, 0), 0x807F72u);
}

TEST(BitmapTest, WideRowsBlendEachChannelOnItsOwn) {
  // Long rows are blended many pixels at a time: every pixel of a 64-pixel row
  // with its own channels and alpha, drawn one pixel in, over two backgrounds.
  constexpr int kWidth = 64;
  std::vector<std::uint16_t> samples;
  for (int x = 0; x < kWidth; ++x) {
    // Values step by 4 so the channels differ across the row; alpha x × 251 mod 256 scatters the
    // alpha values over 0..255.
    const auto v = static_cast<std::uint16_t>(x * 4);
    samples.insert(samples.end(),
                   {v, static_cast<std::uint16_t>(255 - v), static_cast<std::uint16_t>(v ^ 0xA5),
                    static_cast<std::uint16_t>(x * 251 % 256)});
  }
  const PngImage image = Rgba(kWidth, 1, samples);
  for (const Color background : {kWhite, Color{0x00FF80}}) {
    Bitmap bitmap(kWidth + 1, 1, background);
    bitmap.Draw(1, 0, image);
    for (int x = 0; x < kWidth; ++x) {
      Color expected = 0;
      const std::uint32_t alpha = image.Alpha(x, 0);
      // Recomputes the same rounded blend for each byte of the colour, at shifts 0, 8 and 16, and
      // joins the results.
      for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t color = image.Pixel(x, 0) >> shift & 0xFF;
        const std::uint32_t back = background >> shift & 0xFF;
        expected |= (color * alpha + (255 - alpha) * back + 255) / 256 << shift;
      }
      EXPECT_EQ(bitmap.Pixel(x + 1, 0), expected)
          << std::hex << "at " << x << " over " << background;
    }
    // Drawing starts at x = 1, so column 0 must keep the background.
    EXPECT_EQ(bitmap.Pixel(0, 0), background);
  }
}

TEST(BitmapTest, OneTransparentColourLeavesTheBackground) {
  PngSpec spec;
  spec.width = 3;
  spec.height = 1;
  spec.colorType = PNG_COLOR_TYPE_RGB;
  spec.samples = {10, 20, 30, 40, 50, 60, 10, 20, 30};
  spec.transparentColor = {{10, 20, 30}};
  Bitmap bitmap(3, 1, kGrey);
  bitmap.Draw(0, 0, DecodePng(EncodePng(spec)));
  // Only the middle pixel differs from the transparent key 10, 20, 30, so it alone is drawn, as
  // 0x28323C.
  EXPECT_EQ(Picture(bitmap, {{kGrey, '.'}, {0x28323C, 'X'}})[0], ".X.");
}

TEST(BitmapTest, DrawingIsCutToTheSurface) {
  // A 3 x 2 opaque image of letters a..f drawn at several places on a 4 x 3 surface.
  const std::vector<std::pair<Color, char>> key = {{0, '.'}, {1, 'a'}, {2, 'b'}, {3, 'c'},
                                                   {4, 'd'}, {5, 'e'}, {6, 'f'}};
  PngSpec spec;
  spec.width = 3;
  spec.height = 2;
  spec.colorType = PNG_COLOR_TYPE_RGB;
  // Blue values 1..6 make colours 1..6, matching key letters a..f in row order.
  for (std::uint16_t i = 1; i <= 6; ++i) spec.samples.insert(spec.samples.end(), {0, 0, i});
  const PngImage image = DecodePng(EncodePng(spec));
  struct Case {
    int x;
    int y;
    std::vector<std::string> rows;
  };
  // At (-1, -1) only image pixels (1, 1) and (2, 1), e and f, land on row 0; at (2, 2) only a and
  // b fit in the last row. Positions at the int limits must draw nothing and must not wrap around
  // onto the surface.
  const std::vector<Case> cases = {
      {0, 0, {"abc.", "def.", "...."}},
      {2, 2, {"....", "....", "..ab"}},
      {-1, -1, {"ef..", "....", "...."}},
      {4, 0, {"....", "....", "...."}},
      {0, -2, {"....", "....", "...."}},
      {2147483647, 0, {"....", "....", "...."}},
      {-2147483647 - 1, -2147483647 - 1, {"....", "....", "...."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
    Bitmap bitmap(4, 3, 0);
    bitmap.Draw(c.x, c.y, image);
    EXPECT_EQ(Picture(bitmap, key), c.rows);
  }
}

}  // namespace
