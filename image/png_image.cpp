#include "image/png_image.h"

#include <png.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <stdexcept>
#include <vector>

#include "image/image_error.h"
#include "text/file_names.h"

// The decoder writes each pixel's bytes in the order of the word's bytes.
static_assert(std::endian::native == std::endian::little, "pixels are decoded little-endian");

namespace {

// What libpng's callbacks report back. Plain data only: they run inside C frames.
struct ReadState {
  std::istream* in = nullptr;
  std::uint64_t bytesRead = 0;
  int readErrorNumber = 0;  // non-zero when the file itself could not be read
  bool imageStarted = false;
  bool gammaChunkDamaged = false;  // the gamma chunk being read failed its CRC
  bool haveGamma = false;
  std::uint32_t gamma = 0;
  char message[256] = {};
};

ReadState& StateOf(png_structp png) { return *static_cast<ReadState*>(png_get_error_ptr(png)); }

void OnError(png_structp png, png_const_charp message) {
  ReadState& state = StateOf(png);
  std::snprintf(state.message, sizeof state.message, "%s", message);
  png_longjmp(png, 1);
}

// Damage in an ancillary chunk only drops that chunk. libpng hands a damaged
// gamma chunk to OnChunk all the same, right after warning about it.
void OnWarning(png_structp png, png_const_charp message) {
  if (std::strncmp(message, "gAMA: CRC error", 15) == 0) StateOf(png).gammaChunkDamaged = true;
}

void OnRead(png_structp png, png_bytep data, std::size_t length) {
  ReadState& state = StateOf(png);
  std::streamsize got = 0;
  errno = 0;
  try {
    state.in->read(reinterpret_cast<char*>(data), static_cast<std::streamsize>(length));
    got = state.in->gcount();
  } catch (...) {
    state.in->setstate(std::ios::badbit);
  }
  state.bytesRead += static_cast<std::uint64_t>(got);
  if (static_cast<std::size_t>(got) == length) return;
  if (state.in->bad()) {
    state.readErrorNumber = errno != 0 ? errno : EIO;
    png_error(png, "read error");
  }
  png_error(png, state.bytesRead == 0 ? "the file is empty" : "the file ends too early");
}

// The gamma chunk reaches us raw: libpng would report an sRGB chunk's gamma as
// if it were a gamma chunk, and only the chunk's own value counts.
int OnChunk(png_structp png, png_unknown_chunkp chunk) {
  if (std::memcmp(chunk->name, "gAMA", 4) != 0) return 0;
  ReadState& state = *static_cast<ReadState*>(png_get_user_chunk_ptr(png));
  const bool damaged = state.gammaChunkDamaged;
  state.gammaChunkDamaged = false;
  if (!damaged && chunk->size == 4 && !state.haveGamma && !state.imageStarted) {
    state.haveGamma = true;
    state.gamma = png_get_uint_32(chunk->data);
  }
  return 1;
}

// Owns libpng's structures for one decoding.
class PngReader {
 public:
  explicit PngReader(ReadState& state) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (png_ == nullptr) throw std::bad_alloc();
    info_ = png_create_info_struct(png_);
    if (info_ == nullptr) {
      png_destroy_read_struct(&png_, nullptr, nullptr);
      throw std::bad_alloc();
    }
    png_set_read_fn(png_, &state, OnRead);
    png_set_read_user_chunk_fn(png_, &state, OnChunk);
    // Skip every ancillary chunk but tRNS and gAMA: no other one changes the
    // pixels, and libpng's own handlers of text chunks allocate what a damaged
    // length claims (1.3 GB for a 92-byte file). Skipped chunks are held to
    // libpng's chunk memory limit.
    png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    static constexpr png_byte kGammaChunk[] = {'g', 'A', 'M', 'A', '\0'};
    png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_ALWAYS, kGammaChunk, 1);
  }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// The pixels as libpng leaves them: 8-bit B, G, R, A bytes in each 32-bit slot.
struct RawImage {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  Transparency transparency = Transparency::kNone;
  std::unique_ptr<std::uint32_t[]> pixels;
  std::vector<png_bytep> rows;
};

Transparency TransparencyOf(png_structp png, png_infop info) {
  const int colorType = png_get_color_type(png, info);
  if ((colorType & PNG_COLOR_MASK_ALPHA) != 0) return Transparency::kAlpha;
  png_bytep alphas = nullptr;
  int count = 0;
  if (png_get_tRNS(png, info, &alphas, &count, nullptr) == 0) return Transparency::kNone;
  if (colorType != PNG_COLOR_TYPE_PALETTE) return Transparency::kOneColor;
  int notOpaque = 0;
  bool oneClear = false;
  for (int i = 0; i < count; ++i) {
    if (alphas[i] != 255) {
      ++notOpaque;
      oneClear = alphas[i] == 0;
    }
  }
  if (notOpaque == 0) return Transparency::kNone;
  return notOpaque == 1 && oneClear ? Transparency::kOneColor : Transparency::kAlpha;
}

// Every libpng call that can fail is here: its errors longjmp back to this
// frame, which holds nothing that needs destroying. False with state.message
// set when the file is refused.
bool DecodeRaw(const PngReader& reader, ReadState& state, RawImage& image) {
  png_structp png = reader.png();
  png_infop info = reader.info();
  if (setjmp(png_jmpbuf(png)) != 0) return false;

  png_read_info(png, info);
  image.width = png_get_image_width(png, info);
  image.height = png_get_image_height(png, info);
  const std::uint64_t pixelCount = std::uint64_t{image.width} * image.height;
  if (pixelCount > kMaxPngPixels) {
    std::snprintf(state.message, sizeof state.message,
                  "the image of %lu x %lu pixels is larger than the %lu pixels allowed",
                  static_cast<unsigned long>(image.width), static_cast<unsigned long>(image.height),
                  static_cast<unsigned long>(kMaxPngPixels));
    return false;
  }
  image.transparency = TransparencyOf(png, info);

  // Everything to 8-bit B, G, R, A bytes, which on a little-endian machine are
  // the 0xAARRGGBB words themselves; a transparency chunk becomes alpha 0 on the
  // file's own sample values, compared before the 16-bit samples lose their
  // low byte.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t{image.width} * 4) {
    png_error(png, "unexpected row layout");
  }

  image.pixels = std::make_unique_for_overwrite<std::uint32_t[]>(pixelCount);
  image.rows.resize(image.height);
  for (png_uint_32 y = 0; y < image.height; ++y) {
    image.rows[y] = reinterpret_cast<png_bytep>(image.pixels.get() + std::size_t{y} * image.width);
  }
  state.imageStarted = true;
  png_read_image(png, image.rows.data());
  png_read_end(png, nullptr);
  return true;
}

// 255 × (s / 255) ^ (100000 / (2.2 × gamma)), rounded, on the colour bytes of
// the B, G, R, A pixels; nothing without a usable gamma chunk.
void CorrectGamma(const ReadState& state, std::uint32_t* pixels, std::size_t count) {
  if (!state.haveGamma || state.gamma == 0) return;
  const double exponent = 100000.0 / (2.2 * state.gamma);
  std::array<std::uint8_t, 256> table{};
  for (int s = 0; s < 256; ++s) {
    table[s] = static_cast<std::uint8_t>(std::lround(255.0 * std::pow(s / 255.0, exponent)));
  }
  unsigned char* bytes = reinterpret_cast<unsigned char*>(pixels);
  for (std::size_t i = 0; i < count; ++i, bytes += 4) {
    bytes[0] = table[bytes[0]];
    bytes[1] = table[bytes[1]];
    bytes[2] = table[bytes[2]];
  }
}

}  // namespace

PngImage PngImage::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileError("Cannot open file", file, LastSystemError());
  return Read(in, file);
}

PngImage PngImage::Read(std::istream& in, const std::filesystem::path& file) {
  ReadState state;
  state.in = &in;
  RawImage raw;
  {
    const PngReader reader(state);
    if (!DecodeRaw(reader, state, raw)) {
      if (state.readErrorNumber != 0) {
        throw FileError("Cannot read file", file,
                        std::error_code(state.readErrorNumber, std::generic_category()));
      }
      throw ImageError("Invalid PNG image \"" + PathToUtf8(file) + "\": " + state.message);
    }
  }
  PngImage image;
  image.width_ = static_cast<int>(raw.width);
  image.height_ = static_cast<int>(raw.height);
  image.transparency_ = raw.transparency;
  image.pixels_ = std::move(raw.pixels);
  CorrectGamma(state, image.pixels_.get(), std::size_t{raw.width} * raw.height);
  return image;
}

std::uint32_t PngImage::Argb(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("PngImage pixel outside the image");
  }
  return ArgbRow(y)[x];
}
