/*
 * Saves a bitmap as an uncompressed 32-bit BMP. SaveBmpFile checks that the pixel data fits the
 * 32-bit size fields. Write streams the 54 header bytes built by Headers, then each row from the
 * bottom up, into a temporary file. SaveBmpFile then renames that file over the target and removes
 * it on any failure.
 */
#include "image/bmp_file.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "image/image_error.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Least significant byte first, as the BMP fields are little-endian; bytes is 2 or 4 here.
void PutLe(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

std::vector<char> Headers(int width, int height, std::uint32_t pixelBytes) {
  std::vector<char> out;
  out.push_back('B');
  out.push_back('M');
  // File size is 54 header bytes plus the pixel bytes; a 1000 × 1000 bitmap gives 4000000 + 54 =
  // 4000054.
  PutLe(out, kFileHeaderSize + kInfoHeaderSize + pixelBytes, 4);
  PutLe(out, 0, 4);  // two reserved words
  PutLe(out, kFileHeaderSize + kInfoHeaderSize, 4);
  PutLe(out, kInfoHeaderSize, 4);
  PutLe(out, static_cast<std::uint32_t>(width), 4);
  PutLe(out, static_cast<std::uint32_t>(height), 4);  // positive: rows run bottom-up
  PutLe(out, 1, 2);                                   // planes
  PutLe(out, 32, 2);                                  // bits per pixel
  PutLe(out, 0, 4);                                   // no compression
  PutLe(out, pixelBytes, 4);
  PutLe(out, 0, 4);  // horizontal resolution
  PutLe(out, 0, 4);  // vertical resolution
  PutLe(out, 0, 4);  // colours used: no colour table
  PutLe(out, 0, 4);  // important colours
  return out;
}

void Write(const Bitmap& bitmap, std::uint32_t pixelBytes, const std::filesystem::path& temporary,
           const std::filesystem::path& file) {
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) throw FileError("Cannot create file", file, LastSystemError());
  const std::vector<char> headers = Headers(bitmap.width(), bitmap.height(), pixelBytes);
  out.write(headers.data(), static_cast<std::streamsize>(headers.size()));
  // Four bytes per pixel keep every row a multiple of four bytes, so no row padding is needed.
  std::vector<char> row(std::size_t{4} * static_cast<std::size_t>(bitmap.width()));
  // The loop stops at the first failed write; the check after close reports it.
  for (int y = bitmap.height() - 1; y >= 0 && out; --y) {
    const Color* pixels = bitmap.Row(y);
    for (int x = 0; x < bitmap.width(); ++x) {
      const Color color = pixels[x];
      char* bytes = row.data() + std::size_t{4} * static_cast<std::size_t>(x);
      bytes[0] = static_cast<char>(color & 0xFF);
      bytes[1] = static_cast<char>(color >> 8 & 0xFF);
      bytes[2] = static_cast<char>(color >> 16 & 0xFF);
      bytes[3] = 0;
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  out.close();
  if (!out) throw FileError("Cannot write file", file, LastSystemError());
}

}  // namespace

void SaveBmpFile(const Bitmap& bitmap, const std::filesystem::path& file) {
  const std::uint64_t pixelBytes = std::uint64_t{4} * static_cast<std::uint64_t>(bitmap.width()) *
                                   static_cast<std::uint64_t>(bitmap.height());
  // The size fields are 32-bit, so the pixel bytes plus the 54 header bytes must stay within
  // 0xFFFFFFFF; the product is formed in 64 bits so it cannot wrap before this test.
  if (pixelBytes > 0xFFFFFFFFu - kFileHeaderSize - kInfoHeaderSize) {
    throw ImageError("The bitmap is too large for a BMP file");
  }
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  try {
    Write(bitmap, static_cast<std::uint32_t>(pixelBytes), temporary, file);
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) throw FileError("Cannot replace file", file, error);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
}
