#include "harvest/flag_pass.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "harvest/flag_bitmap.h"
#include "harvest/flag_files.h"
#include "text/file_names.h"
#include "web/download.h"
#include "web/web_error.h"

namespace {

// A plain file (or anything but a folder) of that name; a folder does not count.
bool FileExists(std::string_view fileName) {
  std::error_code error;
  const auto status = std::filesystem::status(PathFromWorkingText(fileName), error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// Whether new files can be made in the flag folder, tried with a probe file of
// our own (permission bits do not tell, for instance on a read-only mount).
bool FlagFolderWritable() {
  const std::filesystem::path folder = PathFromWorkingText(kFlagFolder);
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return false;
  const std::filesystem::path probe = folder / ".write-probe";
  std::FILE* file = std::fopen(probe.string().c_str(), "wbx");
  if (file == nullptr) return errno == EEXIST;
  std::fclose(file);
  std::filesystem::remove(probe, error);
  return true;
}

// A failure of this flag alone, which the next row would not meet again: the
// server's answer to this image (a status, a body cut or stalled after the
// status line, a broken answer), an address that names no usable scheme, or a
// file name the file system refuses. Everything else (the folder, the proxy
// unreachable, closing or silent before answering) would hit every row.
bool ConcernsThisFlagOnly(const WebError& failure) {
  if (failure.answered()) return true;
  switch (failure.kind()) {
    case WebErrorKind::HttpStatus:
    case WebErrorKind::Protocol:
      return true;
    case WebErrorKind::FileCreate:
      return FlagFolderWritable();
    case WebErrorKind::Socket:
    case WebErrorKind::ConnectionClosed:
    case WebErrorKind::ReadTimeout:
      return false;
  }
  return false;
}

void ConvertQuietly(std::string_view pngFileName, int row, std::string_view name) {
  try {
    ConvertFlagToBitmap(pngFileName, std::string(kFlagBitmapFolder) + FlagBitmapName(row, name));
  } catch (...) {
    // A flag that cannot be converted keeps its PNG file and simply has no bitmap.
  }
}

}  // namespace

void RunFlagPass(HttpClient& client, const CountryList& countries, FlagGrid& grid) {
  SetGridRowCount(grid, countries.CountryCount() + 1);
  std::exception_ptr firstSkipped;
  for (std::int32_t row = 0; row < countries.CountryCount(); ++row) {
    const Tcountry& country = countries[row];
    grid.SetCell(0, row, country.Name);
    grid.SetCell(1, row, country.FlagUrl);
    if (!NamesAFile(country.Name)) continue;

    const std::string pngFileName = FlagPngFileName(country.Name);
    if (FileExists(pngFileName)) continue;
    try {
      DownloadToFile(client, "http:" + country.FlagUrl, pngFileName);
    } catch (const WebError& failure) {
      if (!ConcernsThisFlagOnly(failure)) throw;
      if (!firstSkipped) firstSkipped = std::current_exception();
      continue;
    }
    ConvertQuietly(pngFileName, row, country.Name);
  }
  if (firstSkipped) std::rethrow_exception(firstSkipped);
}
