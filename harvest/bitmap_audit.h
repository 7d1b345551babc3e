// The audit of the numbered flag bitmaps of the country table.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

// Shows one text (working text) to the user and returns once it is closed.
using ShowMessageFn = std::function<void(std::string_view text)>;

// For each name in order, looks for "map\bmp\<NNN>_<name>.bmp" numbered by the
// name's index, and shows "<NNN>_<name>.bmp" for every one whose age is not
// positive: missing, a folder, dated before 1980 or from 2044 on.
void AuditFlagBitmaps(std::span<const std::string> names, const ShowMessageFn& showMessage);
