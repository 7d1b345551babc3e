// Working text (Windows-1251) at the edge to the window's 16-bit texts.
#pragma once

#include <QString>
#include <string_view>

QString WorkingTextToQString(std::string_view text);
