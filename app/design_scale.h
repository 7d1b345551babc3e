// The window's design is in pixels for 96 dots per inch and a text height of
// 13 pixels. On another screen the font is scaled by the density, and every
// position and size by the text height that results.
#pragma once

struct DesignScale {
  int fontPixels = 11;  // the design font's height
  double factor = 1.0;  // for positions and sizes

  int operator()(int designed) const;
};

DesignScale ScaleForDpi(double dotsPerInch);
