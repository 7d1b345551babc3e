/*
 * Tests SaveBmpFile. A 3 x 2 bitmap is written as a 32-bit bottom-up BMP, and each header field is
 * checked at its little-endian offset along with the exact pixel bytes. An existing file is
 * replaced. On failure the error names the file, and only the target folder's own content remains.
 */
#include "image/bmp_file.h"

#include <gtest/gtest.h>

#include <string>

#include "image/image_error.h"
#include "png_fixture.h"

namespace {

// Reads size bytes starting at offset as a little-endian number, taking the highest byte first and
// shifting the rest in below it.
std::uint32_t Le(const std::string& bytes, std::size_t offset, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

TEST(BmpFileTest, WritesA32BitBottomUpFile) {
  const TempDir dir;
  Bitmap bitmap(3, 2, 0x000000);
  // Top row red, green, blue; bottom row grey, white, a colour with all bytes distinct.
  const Color colors[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0x808080, 0xFFFFFF, 0x123456}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      bitmap.SetPenColor(colors[y][x]);
      bitmap.SetBrushColor(colors[y][x]);
      // A one-pixel rectangle with the same pen and brush colour sets exactly pixel (x, y).
      bitmap.Rectangle(Rect{x, y, x + 1, y + 1});
    }
  }
  // A non-ASCII file name, so the path must be passed through without loss.
  const std::filesystem::path file = dir.path() / "007_Австралия.bmp";
  SaveBmpFile(bitmap, file);
  const std::string bytes = ReadBytes(file);
  // 14-byte file header plus 40-byte info header is 54; three pixels of 4 bytes in each of two
  // rows is 24, with no row padding at 32 bits.
  ASSERT_EQ(bytes.size(), 54u + 24u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  struct Field {
    const char* name;
    std::size_t offset;
    int size;
    std::uint32_t value;
  };
  const Field fields[] = {
      {"file size", 2, 4, 78},    {"reserved", 6, 4, 0},      {"pixel offset", 10, 4, 54},
      {"header size", 14, 4, 40}, {"width", 18, 4, 3},        {"height", 22, 4, 2},
      {"planes", 26, 2, 1},       {"bits", 28, 2, 32},        {"compression", 30, 4, 0},
      {"image size", 34, 4, 24},  {"colours used", 46, 4, 0},
  };
  for (const Field& field : fields) {
    EXPECT_EQ(Le(bytes, field.offset, field.size), field.value) << field.name;
  }
  // The bottom row first; blue, green, red, zero.
  EXPECT_EQ(bytes.substr(54), std::string("\x80\x80\x80\0\xFF\xFF\xFF\0\x56\x34\x12\0"
                                          "\0\0\xFF\0\0\xFF\0\0\xFF\0\0\0",
                                          24));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "no temporary file is left";
}

TEST(BmpFileTest, ReplacesAnExistingFile) {
  const TempDir dir;
  const std::filesystem::path file = dir.path() / "000_A.bmp";
  WriteBytes(file, std::string(1000, 'x'));
  SaveBmpFile(Bitmap(1, 1, 0xABCDEF), file);
  const std::string bytes = ReadBytes(file);
  // 54 header bytes plus one 4-byte pixel; the old 1000 bytes must be gone entirely.
  ASSERT_EQ(bytes.size(), 58u);
  EXPECT_EQ(bytes.substr(54), std::string("\xEF\xCD\xAB\0", 4));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(BmpFileTest, FailuresNameTheFileAndLeaveNothingBehind) {
  const TempDir dir;
  const std::filesystem::path missingFolder = dir.path() / "bmp" / "001_B.bmp";
  try {
    // The bmp subfolder is never created, so the file cannot be created.
    SaveBmpFile(Bitmap(2, 2, 0), missingFolder);
    ADD_FAILURE() << "saved";
  } catch (const ImageError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create file \"" + missingFolder.string() + "\". No such file or directory");
  }
  // A folder in the file's place is kept as it is, and the temporary file goes.
  const std::filesystem::path folder = dir.path() / "002_C.bmp";
  std::filesystem::create_directory(folder);
  try {
    SaveBmpFile(Bitmap(2, 2, 0), folder);
    ADD_FAILURE() << "saved";
  } catch (const ImageError& error) {
    // rfind with position 0 only matches at the start, so this checks the message begins with the
    // "Cannot replace" text.
    EXPECT_EQ(
        std::string(error.what()).rfind("Cannot replace file \"" + folder.string() + "\". ", 0), 0u)
        << error.what();
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The single entry is the folder itself: no temporary file and no bmp subfolder are left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
