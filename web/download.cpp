/*
 * Downloads an address into a file. The body goes to a ".part" file beside the target, which is
 * renamed over the target only after the GET returns. The file is opened before the request, so an
 * uncreatable path fails before any traffic, and any exception afterwards removes the part file
 * and is rethrown.
 */
#include "web/download.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "text/file_names.h"
#include "web/web_error.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void FailCreate(const fs::path& target, const std::string& reason) {
  throw WebError(WebErrorKind::FileCreate,
                 "Cannot create file \"" + PathToUtf8(target) + "\". " + reason);
}

// The reason the last open failed, as the system words it.
std::string LastSystemError() {
  // An open that fails with errno still 0 reports EIO's generic message.
  const int error = errno != 0 ? errno : EIO;
  return std::error_code(error, std::generic_category()).message();
}

}  // namespace

void DownloadToFile(HttpClient& client, std::string_view address, std::string_view fileName) {
  std::error_code ec;
  fs::path target = fs::absolute(PathFromWorkingText(fileName), ec);
  if (ec) FailCreate(PathFromWorkingText(fileName), ec.message());
  if (fs::is_directory(target, ec)) {
    FailCreate(target, std::make_error_code(std::errc::is_a_directory).message());
  }

  fs::path part = target;
  part += ".part";
  // errno is cleared before open and close so that LastSystemError reports their failure, not an
  // older one.
  errno = 0;
  std::ofstream file(part, std::ios::binary | std::ios::trunc);
  if (!file) FailCreate(target, LastSystemError());

  const std::string fullAddress = address.find("http:") == std::string_view::npos
                                      ? "http:" + std::string(address)
                                      : std::string(address);
  try {
    client.Get(fullAddress, [&](std::string_view piece) {
      file.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
    errno = 0;
    file.close();
    if (!file) FailCreate(target, LastSystemError());
    fs::rename(part, target, ec);
    if (ec) FailCreate(target, ec.message());
  } catch (...) {
    file.close();
    fs::remove(part, ec);
    throw;
  }
}
