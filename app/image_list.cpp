/*
 * Loads the colour and mask sheets from resources, clears the masked pixels to transparent and
 * cuts the sheet into one picture and one icon per country, in table order.
 */
#include "app/image_list.h"

#include <QPixmap>
#include <stdexcept>

#include "app/country_names.h"

namespace {

constexpr int kPerRow = 4;

QImage LoadSheet(const QString& path, QImage::Format format) {
  QImage sheet(path);
  // With 259 countries and 4 per row, (259 + 3) / 4 = 65 rows, so each sheet must be 100 x 1625
  // pixels.
  const int rows = (static_cast<int>(kCountryCount) + kPerRow - 1) / kPerRow;
  if (sheet.width() != kPerRow * ImageList::kPictureSize ||
      sheet.height() != rows * ImageList::kPictureSize) {
    throw std::runtime_error("Flag sheet missing or damaged: " + path.toStdString());
  }
  // Fixed formats let the loop read 32-bit colour lines and 8-bit mask lines directly.
  return sheet.convertToFormat(format);
}

}  // namespace

ImageList::ImageList() {
  QImage colour = LoadSheet(QStringLiteral(":/flags/flags_color.png"), QImage::Format_ARGB32);
  const QImage mask =
      LoadSheet(QStringLiteral(":/flags/flags_mask.png"), QImage::Format_Grayscale8);
  // White in the mask is a pixel that is not drawn.
  for (int y = 0; y < colour.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(colour.scanLine(y));
    const uchar* masked = mask.constScanLine(y);
    for (int x = 0; x < colour.width(); ++x) {
      if (masked[x] > 127) line[x] = qRgba(0, 0, 0, 0);
    }
  }
  pictures_.reserve(kCountryCount);
  icons_.reserve(kCountryCount);
  for (std::size_t i = 0; i < kCountryCount; ++i) {
    const int index = static_cast<int>(i);
    // Picture 5 comes from column 5 % 4 = 1 and row 5 / 4 = 1, the square at (25, 25).
    pictures_.push_back(colour.copy((index % kPerRow) * kPictureSize,
                                    (index / kPerRow) * kPictureSize, kPictureSize, kPictureSize));
    icons_.emplace_back(QPixmap::fromImage(pictures_.back()));
  }
}
