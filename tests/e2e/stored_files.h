// What the commands leave in the working folder, looked at from outside the
// program: counts, and every file that is not what it claims to be.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Plain files directly in `folder` whose names end in `extension` (".png").
int CountFiles(const std::filesystem::path& folder, const std::string& extension);

// One line per defect under "map" of the current folder: a PNG that does not
// load, a bitmap that is incomplete or not the size of its flag, any other
// file (a leftover of a broken transfer).
std::vector<std::string> StoredFileDefects();
