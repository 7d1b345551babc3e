// A style for menus that show flag pictures: icons at their full 25 pixels
// and a long menu as one scrolling column (the stock styles shrink icons to
// 16 pixels and break a long menu into columns).
#pragma once

#include <QProxyStyle>

class MenuStyle : public QProxyStyle {
 public:
  // Draws as the application's current style does.
  MenuStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};
