// Working text (Windows-1251) at the edge to the window's 16-bit texts.
#pragma once

#include <QString>
#include <string>
#include <string_view>

QString WorkingTextToQString(std::string_view text);

// What the user typed, as working text: "?" for every character Windows-1251 lacks.
std::string QStringToWorkingText(const QString& text);
