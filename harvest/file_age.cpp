/*
 * Reads a file's status and modification time through std::filesystem, turns that time into local
 * calendar time and packs it into the FAT date-time word; each failure along the way yields -1.
 */
#include "harvest/file_age.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "harvest/local_time.h"
#include "text/file_names.h"

std::int32_t PackFileDate(const std::tm& local) {
  const int year = local.tm_year + 1900;
  if (year < 1980 || year > 2107) return -1;
  const auto date =
      static_cast<std::uint32_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  const auto time =
      static_cast<std::uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  // Example: year 2044 gives 64 << 9 = 0x8000 in the date word, which the shift by 16 moves to bit
  // 31, so the result is negative.
  return static_cast<std::int32_t>((date << 16) | time);
}

std::int32_t FileAge(std::string_view fileName) {
  const std::filesystem::path path = PathFromWorkingText(fileName);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) {
    return -1;
  }
  const std::filesystem::file_time_type modified = std::filesystem::last_write_time(path, error);
  if (error) return -1;
  const auto seconds =
      std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(modified));
  const std::optional<std::tm> local =
      LocalTimeOf(static_cast<std::time_t>(seconds.time_since_epoch().count()));
  return local ? PackFileDate(*local) : -1;
}
