/*
 * Builds PNG bytes for tests from a PngSpec, using libpng to write into memory. Samples are packed
 * as the file stores them, then written with any palette, palette alpha or key colour. Errors
 * inside libpng come back through a longjmp and become a runtime_error carrying the library's
 * message. Helpers can insert a chunk after IHDR or overwrite IHDR bytes with a fresh CRC, which
 * makes malformed files easy to build. File helpers and TempDir, a random directory removed when
 * it goes out of scope, complete the fixture.
 */
#include "png_fixture.h"

#include <png.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

// Shared by the write and error callbacks: out collects every byte libpng writes, and message
// keeps the last error text.
struct WriteState {
  std::string out;
  char message[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
  auto& state = *static_cast<WriteState*>(png_get_error_ptr(png));
  // The message is copied before the jump because libpng's text may not outlive the struct
  // destroyed afterwards.
  std::snprintf(state.message, sizeof state.message, "%s", message);
  png_longjmp(png, 1);
}

void OnWrite(png_structp png, png_bytep data, std::size_t length) {
  static_cast<WriteState*>(png_get_io_ptr(png))->out.append(reinterpret_cast<char*>(data), length);
}

// Samples per pixel; palette and grey images store one index or grey value each.
int Channels(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    default:
      return 1;
  }
}

// Samples packed as the file stores them: low depths MSB first, 16 bits big-endian.
std::vector<std::vector<png_byte>> PackRows(const PngSpec& spec) {
  // Example: width 9 grey at depth 1 gives 9 samples and (9 + 7) / 8 = 2 bytes per row. Too few or
  // too many samples throw invalid_argument.
  const int perRow = spec.width * Channels(spec.colorType);
  if (spec.samples.size() != static_cast<std::size_t>(perRow) * spec.height) {
    throw std::invalid_argument("sample count does not match the image size");
  }
  std::vector<std::vector<png_byte>> rows(spec.height);
  for (int y = 0; y < spec.height; ++y) {
    std::vector<png_byte>& row = rows[y];
    row.assign((static_cast<std::size_t>(perRow) * spec.bitDepth + 7) / 8, 0);
    for (int i = 0; i < perRow; ++i) {
      const unsigned sample = spec.samples[static_cast<std::size_t>(y) * perRow + i];
      if (spec.bitDepth == 16) {
        row[2 * i] = static_cast<png_byte>(sample >> 8);
        row[2 * i + 1] = static_cast<png_byte>(sample & 0xFF);
      } else {
        const int bit = i * spec.bitDepth;
        // At depth 2 the second sample starts at bit 2 and is shifted left by 8 − 2 − 2 = 4, so
        // earlier samples take the higher bits.
        row[bit / 8] |= static_cast<png_byte>(sample << (8 - spec.bitDepth - bit % 8));
      }
    }
  }
  return rows;
}

bool WritePng(png_structp png, png_infop info, const PngSpec& spec,
              std::vector<png_bytep>& rowPointers) {
  // setjmp lives in this separate function so that a libpng error jumps back here and returns
  // false, and EncodePng can still destroy the structs.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty()) {
    png_color entries[256];
    for (std::size_t i = 0; i < spec.palette.size(); ++i) {
      entries[i] = png_color{spec.palette[i][0], spec.palette[i][1], spec.palette[i][2]};
    }
    png_set_PLTE(png, info, entries, static_cast<int>(spec.palette.size()));
  }
  if (!spec.paletteAlpha.empty()) {
    png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()),
                 nullptr);
  }
  if (spec.transparentColor) {
    const auto& c = *spec.transparentColor;
    // The fields are index, red, green, blue, grey; the first component also serves as the grey
    // key for grey images.
    png_color_16 color{0, c[0], c[1], c[2], c[0]};
    png_set_tRNS(png, info, nullptr, 1, &color);
  }
  png_write_info(png, info);
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  return true;
}

std::uint32_t Crc(std::string_view bytes) {
  // PNG chunk CRCs are the zlib CRC-32 taken over the chunk type and data.
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::uint32_t ReadBigEndian32(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

}  // namespace

std::string EncodePng(const PngSpec& spec) {
  std::vector<std::vector<png_byte>> rows = PackRows(spec);
  std::vector<png_bytep> rowPointers;
  for (auto& row : rows) rowPointers.push_back(row.data());
  WriteState state;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &state, OnWrite, nullptr);
  const bool written = WritePng(png, info, spec, rowPointers);
  png_destroy_write_struct(&png, &info);
  // The structs are destroyed before the throw so a failed write frees them too.
  if (!written) throw std::runtime_error(std::string("libpng cannot write: ") + state.message);
  return state.out;
}

std::string BigEndian32(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (24 - 8 * i) & 0xFF);
  return bytes;
}

std::size_t ChunkOffset(std::string_view png, std::string_view type) {
  // Chunks start after the 8-byte signature; each one is a 4-byte length, 4-byte type, the data
  // and a 4-byte CRC, so the next one starts 12 + length bytes later. A missing type throws
  // invalid_argument.
  std::size_t offset = 8;
  while (offset + 8 <= png.size()) {
    if (png.substr(offset + 4, 4) == type) return offset;
    offset += 12 + ReadBigEndian32(png, offset);
  }
  throw std::invalid_argument("no such chunk");
}

std::string WithChunk(std::string_view png, std::string_view type, std::string_view data) {
  const std::string body = std::string(type) + std::string(data);
  // IHDR always holds 13 data bytes, so its chunk ends 12 + 13 bytes after its start.
  const std::size_t afterIhdr = ChunkOffset(png, "IHDR") + 12 + 13;
  return std::string(png.substr(0, afterIhdr)) +
         BigEndian32(static_cast<std::uint32_t>(data.size())) + body + BigEndian32(Crc(body)) +
         std::string(png.substr(afterIhdr));
}

std::string WithIhdrBytes(std::string png, std::size_t offset, std::string_view bytes) {
  const std::size_t chunk = ChunkOffset(png, "IHDR");
  // offset counts from the start of the IHDR data, 8 bytes into the chunk.
  png.replace(chunk + 8 + offset, bytes.size(), bytes);
  // The CRC covers the 4 type bytes and 13 data bytes, 17 in all, and sits right after the data,
  // so patched fields still pass the CRC check.
  png.replace(chunk + 8 + 13, 4, BigEndian32(Crc(std::string_view(png).substr(chunk + 4, 17))));
  return png;
}

PngImage DecodePng(std::string_view png) {
  std::istringstream in{std::string(png)};
  return PngImage::Read(in, "test.png");
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Only a failed stream throws; a short write otherwise goes unnoticed.
  if (!out) throw std::runtime_error("cannot write a test file");
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TempDir::TempDir() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("image_test_" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code form keeps the destructor from throwing if removal fails.
  std::filesystem::remove_all(path_, ignored);
}
