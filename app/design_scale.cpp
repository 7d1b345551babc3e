/*
 * Turns a screen density into the window's scale: at 120 dots per inch the font gets lround(13.75)
 * = 14 pixels and the factor is lround(16.25) / 13 = 16/13, so 8 design pixels become 10.
 */
#include "app/design_scale.h"

#include <cmath>

namespace {

constexpr double kDesignDpi = 96.0;
constexpr int kDesignFontPixels = 11;
constexpr int kDesignTextHeight = 13;

}  // namespace

int DesignScale::operator()(int designed) const {
  return static_cast<int>(std::lround(designed * factor));
}

DesignScale ScaleForDpi(double dotsPerInch) {
  const double ratio = dotsPerInch / kDesignDpi;
  DesignScale scale;
  scale.fontPixels = static_cast<int>(std::lround(kDesignFontPixels * ratio));
  scale.factor = static_cast<double>(std::lround(kDesignTextHeight * ratio)) / kDesignTextHeight;
  return scale;
}
