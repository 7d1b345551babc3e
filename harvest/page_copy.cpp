/*
 * Writes the page copy into "<name>.tmp", closes and checks the stream, and only then renames the
 * temporary over the target. TempFileGuard removes the temporary when the function leaves by an
 * exception before Commit. Messages name the absolute target path and the system's reason.
 */
#include "harvest/page_copy.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "text/file_names.h"

namespace {

std::string FileFailure(const char* what, const std::filesystem::path& path,
                        const std::string& reason) {
  std::error_code ignored;
  // When no absolute path can be formed, full is empty and the message falls back to the path as
  // given.
  const std::filesystem::path full = std::filesystem::absolute(path, ignored);
  return std::string(what) + " \"" + PathToUtf8(full.empty() ? path : full) + "\". " + reason;
}

// The reason of the stream operation that just failed (the C library sets
// errno underneath on the platforms we build for).
std::string LastReason() { return std::generic_category().message(errno != 0 ? errno : EIO); }

// Removes the unfinished temporary copy unless it was renamed into place.
class TempFileGuard {
 public:
  explicit TempFileGuard(std::filesystem::path path) : path_(std::move(path)) {}
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;
  ~TempFileGuard() {
    if (committed_) return;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  void Commit() { committed_ = true; }

 private:
  std::filesystem::path path_;
  bool committed_ = false;
};

}  // namespace

void WritePageCopy(const std::vector<std::string>& lines, std::string_view fileName) {
  const std::filesystem::path target = PathFromWorkingText(fileName);
  std::filesystem::path tempPath = target;
  tempPath += ".tmp";

  // errno is cleared before the open and again before the close, so LastReason reports this
  // operation's cause and not a leftover one; with none set it reports EIO.
  errno = 0;
  std::ofstream file(tempPath, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error(FileFailure("Cannot create file", target, LastReason()));
  TempFileGuard guard(tempPath);
  for (const std::string& line : lines) {
    file.write(line.data(), static_cast<std::streamsize>(line.size()));
    file.write("\r\n", 2);
  }
  errno = 0;
  file.close();
  // A failed write in the loop leaves the stream failed, so this one check after close covers the
  // writes too.
  if (!file) throw std::runtime_error(FileFailure("Cannot write file", target, LastReason()));

  std::error_code error;
  std::filesystem::rename(tempPath, target, error);
  if (error) throw std::runtime_error(FileFailure("Cannot create file", target, error.message()));
  guard.Commit();
}
