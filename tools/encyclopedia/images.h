// The flag and coat-of-arms pictures the stand-in serves on the image host.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

inline constexpr std::string_view kImageHost = "upload.wikimedia.org";

// One picture: its path on the image host, the size its tag announces and the
// PNG file's bytes (empty when the file is not there yet, so the page still
// links it and the host answers 404).
struct Image {
  std::string path;
  int width = 0;
  int height = 0;
  std::string png;
};

// Loads folder/NNN.png for the place `index` and gives it a Commons-like
// thumbnail path named after `stem`. A missing file gives the default size and
// no bytes; a file that is not a PNG throws.
Image LoadImage(const std::filesystem::path& folder, int index, std::string_view stem,
                int defaultWidth, int defaultHeight);
