/*
 * Wraps the application's style and changes only two answers, for menus that are given this style.
 */
#include "app/menu_style.h"

#include <QApplication>

#include "app/image_list.h"

// The base style is built afresh from the current style's name, so the proxy owns it.
MenuStyle::MenuStyle() : QProxyStyle(QApplication::style()->name()) {}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
  // Menus draw their icons at this small-icon size.
  if (metric == PM_SmallIconSize) return ImageList::kPictureSize;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
  if (hint == SH_Menu_Scrollable) return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}
