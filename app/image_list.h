// The flag pictures: picture i is the flag of entry i of CountryNames, 25 x 25
// with a 1-bit mask, cut from the colour and mask sheets compiled into the
// program (four pictures to a row, 100 pixels wide).
#pragma once

#include <QIcon>
#include <QImage>
#include <vector>

class ImageList {
 public:
  static constexpr int kPictureSize = 25;

  // Cuts the sheets into pictures; throws std::runtime_error when the
  // resource is missing or has the wrong size.
  ImageList();

  int Count() const { return static_cast<int>(pictures_.size()); }
  // Picture i with its masked pixels fully transparent.
  const QImage& Picture(int index) const { return pictures_.at(index); }
  const QIcon& Icon(int index) const { return icons_.at(index); }

 private:
  std::vector<QImage> pictures_;
  std::vector<QIcon> icons_;
};
