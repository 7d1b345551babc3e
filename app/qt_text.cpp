#include "app/qt_text.h"

#include "text/win1251.h"

QString WorkingTextToQString(std::string_view text) {
  return QString::fromStdString(Win1251ToUtf8(text));
}
