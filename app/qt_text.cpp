/*
 * Converts working text (Windows-1251) to QString through UTF-8, and QString's UTF-16 code units
 * back to working text.
 */
#include "app/qt_text.h"

#include "text/win1251.h"

QString WorkingTextToQString(std::string_view text) {
  return QString::fromStdString(Win1251ToUtf8(text));
}

std::string QStringToWorkingText(const QString& text) {
  return Utf16ToWin1251(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                            static_cast<std::size_t>(text.size())));
}
