// What the country-facts command needs from the window it runs in.
#pragma once

#include <string>
#include <string_view>

#include "image/bitmap.h"

class FactsView {
 public:
  virtual ~FactsView() = default;

  // The country name as the user chose or typed it, in working text.
  virtual std::string CountryName() = 0;
  virtual void ClearFacts() = 0;
  // One fact line in working text, appended after the others.
  virtual void AddFactLine(std::string_view line) = 0;
  // The coat-of-arms picture; made on first use and kept, so each drawing
  // paints over the previous one.
  virtual Bitmap& PictureSurface() = 0;
  // The window's own colour, which blanks the picture before each drawing.
  virtual Color BackgroundColor() = 0;
};
