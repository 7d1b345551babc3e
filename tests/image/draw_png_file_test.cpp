#include "image/draw_png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>

#include "image/image_error.h"
#include "png_fixture.h"
#include "text/win1251.h"

namespace {

// The coat-of-arms drawing: a picture box blanked in the window's colour, then
// the file drawn at its top-left corner.
class DrawPngFileTest : public testing::Test {
 protected:
  // The window colour the canvas is blanked to before each draw.
  static constexpr Color kWindow = 0xF0F0F0;

  DrawPngFileTest() : canvas_(5, 4, 0) {
    canvas_.SetPenColor(kWindow);
    canvas_.SetBrushColor(kWindow);
    canvas_.Rectangle(canvas_.ClipRect());
    std::filesystem::create_directories(dir_.path() / "map" / "герб");
  }

  // The working-text name of a file in map\герб\, as the command forms it.
  std::string WorkingName(std::u16string_view country) const {
    // Every part is converted from UTF-16 to Win1251 on its own and joined with backslashes,
    // mirroring the command's own name.
    return Utf16ToWin1251(dir_.path().u16string()) + "\\map\\" + Utf16ToWin1251(u"герб") + "\\" +
           Utf16ToWin1251(country) + ".png";
  }
  std::filesystem::path NativeName(std::u16string_view country) const {
    return dir_.path() / "map" / "герб" / (std::u16string(country) + u".png");
  }

  TempDir dir_;
  Bitmap canvas_;
};

TEST_F(DrawPngFileTest, DrawsTheFileWithItsAlphaOverTheCanvas) {
  PngSpec spec;
  spec.width = 2;
  spec.height = 1;
  spec.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
  spec.samples = {0, 0, 0, 128};
  WriteBytes(NativeName(u"Кот-д’Ивуар"), EncodePng(spec));
  DrawPngFile(canvas_, WorkingName(u"Кот-д’Ивуар"));
  EXPECT_EQ(canvas_.Pixel(0, 0), kWindow) << "fully transparent";
  // The first pixel has alpha 0 and keeps the window colour; the second, black at alpha 128, gives
  // (0 + 127 × 240 + 255) / 256 = 30735 / 256 = 120 = 0x78 per channel.
  EXPECT_EQ(canvas_.Pixel(1, 0), 0x787878u) << "(0 × 128 + 127 × 240 + 255) / 256";
  EXPECT_EQ(canvas_.Pixel(2, 0), kWindow) << "beyond the picture";
  EXPECT_EQ(canvas_.Pixel(0, 1), kWindow);
}

TEST_F(DrawPngFileTest, FailuresLeaveTheCanvasAsItWas) {
  // A zero-byte file, so it opens but cannot be decoded.
  WriteBytes(NativeName(u"Пустая"), "");
  struct Case {
    std::u16string country;
    std::string message;
  };
  const Case cases[] = {
      {u"Нет",
       "Cannot open file \"" + NativeName(u"Нет").string() + "\". No such file or directory"},
      {u"Пустая",
       "Invalid PNG image \"" + NativeName(u"Пустая").string() + "\": the file is empty"},
  };
  for (const Case& c : cases) {
    try {
      DrawPngFile(canvas_, WorkingName(c.country));
      ADD_FAILURE() << "drawn";
    } catch (const ImageError& error) {
      // Both messages name the native path, so the working-text name must have been turned back
      // into it.
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    // Every pixel must still be the window colour: a failed file leaves no partial drawing.
    for (int y = 0; y < canvas_.height(); ++y) {
      for (int x = 0; x < canvas_.width(); ++x) ASSERT_EQ(canvas_.Pixel(x, y), kWindow);
    }
  }
}

}  // namespace
