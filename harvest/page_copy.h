// The copy of the last list page fetched, kept for the user as "1.get".
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kPageCopyFileName = "1.get";

// Writes every line followed by CR LF (the last one too) into a temporary file
// next to `fileName` and renames it over `fileName` only once it is complete,
// so a failed write leaves the previous copy as it was. `fileName` is working
// text. Fails with "Cannot create file "<full path>". <reason>" when the file
// cannot be created.
void WritePageCopy(const std::vector<std::string>& lines, std::string_view fileName);
