#include "image/image_error.h"

#include <cerrno>
#include <string>

#include "text/file_names.h"

ImageError FileError(std::string_view action, const std::filesystem::path& file,
                     std::error_code reason) {
  std::string message(action);
  message += " \"" + PathToUtf8(file) + "\". ";
  message += reason.message();
  return ImageError(message);
}

std::error_code LastSystemError() {
  // A stream may fail without the C library setting errno; never report "Success".
  const int number = errno;
  return number != 0 ? std::error_code(number, std::generic_category())
                     : std::make_error_code(std::errc::io_error);
}
