/*
 * Checks ScaleForDpi: the font's pixel size follows the density, and designed lengths scale by the
 * rounded text height over 13, so at 120 dpi 768 becomes 945 and 8 becomes 10.
 */
#include "app/design_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaleForDpi, FontByDensityPlacesByTheResultingTextHeight) {
  const struct {
    double dpi;
    int fontPixels;
    int width768;  // the window's designed width
    int left8;
  } cases[] = {
      {96, 11, 768, 8},    {120, 14, 945, 10},  // text 16.25 -> 16 pixels: factor 16/13
      {144, 17, 1182, 12},                      // text 19.5 -> 20 pixels: factor 20/13
      {192, 22, 1536, 16}, {72, 8, 591, 6},     // text 9.75 -> 10 pixels
  };
  for (const auto& c : cases) {
    const DesignScale scale = ScaleForDpi(c.dpi);
    EXPECT_EQ(scale.fontPixels, c.fontPixels) << c.dpi;
    EXPECT_EQ(scale(768), c.width768) << c.dpi;
    EXPECT_EQ(scale(8), c.left8) << c.dpi;
  }
}

}  // namespace
