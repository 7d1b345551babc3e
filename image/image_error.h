// Failures of reading, drawing and saving images.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

// what() is UTF-8 text.
class ImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failure of the file layer: the action, the file name and the system's
// reason, as in «Cannot open file "map/x.png". No such file or directory».
ImageError FileError(std::string_view action, const std::filesystem::path& file,
                     std::error_code reason);

// The reason of the last failed C library or stream call (errno).
std::error_code LastSystemError();
