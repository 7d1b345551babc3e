/*
 * Tests PngImage decoding by building PNG files with the fixture's EncodePng and decoding them
 * with DecodePng. Some files first get chunks spliced in or single bytes damaged. Each decode is
 * checked for its dimensions, its transparency kind and a row-major list of ARGB values built by
 * Argb. Refusals are caught as ImageError, and the test checks the message prefix naming
 * "test.png" plus a fragment of the reason. Separate tests read through PngImage::Read with a
 * recording stream buffer, to watch read sizes, and through PngImage::Load for file errors.
 */
#include "image/png_image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "image/image_error.h"
#include "png_fixture.h"

namespace {

// Short aliases for libpng's colour type codes, the values PngSpec::colorType takes, so the case
// tables stay readable.
constexpr int kGray = PNG_COLOR_TYPE_GRAY;
constexpr int kGrayAlpha = PNG_COLOR_TYPE_GRAY_ALPHA;
constexpr int kRgb = PNG_COLOR_TYPE_RGB;
constexpr int kRgba = PNG_COLOR_TYPE_RGB_ALPHA;
constexpr int kPalette = PNG_COLOR_TYPE_PALETTE;

// Puts Alpha in the top byte and ORs in Pixel, in row-major order. This works only because Pixel
// leaves its top byte clear, as the 0x000102 checks further down show. Example: alpha 0x80 and
// grey 0x404040 give 0x80404040.
std::vector<std::uint32_t> Argb(const PngImage& image) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The shift binds tighter than |, so the alpha is moved into place before the colour is ORed
      // in.
      pixels.push_back(std::uint32_t{image.Alpha(x, y)} << 24 | image.Pixel(x, y));
    }
  }
  return pixels;
}

// One round trip: the spec to encode, the transparency kind expected back and every pixel as ARGB,
// row by row.
struct DecodeCase {
  const char* name;
  PngSpec spec;
  Transparency transparency;
  std::vector<std::uint32_t> argb;
};

// Shared by the palette cases: index 0 is black, 1 red, 2 0x0080FF and 3 0x0A141E.
const std::vector<std::array<std::uint8_t, 3>> kPaletteColors = {
    {0, 0, 0}, {255, 0, 0}, {0, 128, 255}, {10, 20, 30}};

// Leaves interlaced false and transparentColor empty, so tests that need them set them afterwards.
// An empty paletteAlpha means the file gets no per-entry alpha.
PngSpec Spec(int width, int height, int colorType, int bitDepth, std::vector<std::uint16_t> samples,
             std::vector<std::array<std::uint8_t, 3>> palette = {},
             std::vector<std::uint8_t> paletteAlpha = {}) {
  PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.colorType = colorType;
  spec.bitDepth = bitDepth;
  spec.samples = std::move(samples);
  spec.palette = std::move(palette);
  spec.paletteAlpha = std::move(paletteAlpha);
  return spec;
}

// Low bit depths are scaled to the full 8-bit range. For example, 2-bit 1 becomes 1 × 255 / 3 =
// 0x55 and 4-bit 7 becomes 7 × 17 = 0x77. Types without an alpha channel come out with alpha 0xFF
// and transparency kNone.
TEST(PngImageTest, DecodesEveryColourTypeAndBitDepth) {
  const std::vector<DecodeCase> cases = {
      {"grey 1",
       Spec(4, 1, kGray, 1, {0, 1, 1, 0}),
       Transparency::kNone,
       {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}},
      {"grey 2",
       Spec(4, 1, kGray, 2, {0, 1, 2, 3}),
       Transparency::kNone,
       {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
      {"grey 4",
       Spec(3, 1, kGray, 4, {0, 7, 15}),
       Transparency::kNone,
       {0xFF000000, 0xFF777777, 0xFFFFFFFF}},
      {"grey 8", Spec(2, 1, kGray, 8, {3, 250}), Transparency::kNone, {0xFF030303, 0xFFFAFAFA}},
      // 16-bit samples keep their high byte: 0x12FF is 0x12, not rounded to 0x13.
      {"grey 16",
       Spec(2, 1, kGray, 16, {0x12FF, 0xFF00}),
       Transparency::kNone,
       {0xFF121212, 0xFFFFFFFF}},
      {"grey+alpha 8",
       Spec(2, 1, kGrayAlpha, 8, {40, 0, 200, 128}),
       Transparency::kAlpha,
       {0x00282828, 0x80C8C8C8}},
      {"grey+alpha 16",
       Spec(1, 1, kGrayAlpha, 16, {0x40FF, 0x80FF}),
       Transparency::kAlpha,
       {0x80404040}},
      {"rgb 8",
       Spec(2, 1, kRgb, 8, {1, 2, 3, 250, 128, 0}),
       Transparency::kNone,
       {0xFF010203, 0xFFFA8000}},
      {"rgb 16", Spec(1, 1, kRgb, 16, {0x01FF, 0x8000, 0xFEFF}), Transparency::kNone, {0xFF0180FE}},
      {"rgba 8",
       Spec(2, 1, kRgba, 8, {1, 2, 3, 4, 5, 6, 7, 255}),
       Transparency::kAlpha,
       {0x04010203, 0xFF050607}},
      {"rgba 16",
       Spec(1, 1, kRgba, 16, {0x1111, 0x2222, 0x3333, 0x80FF}),
       Transparency::kAlpha,
       {0x80112233}},
      {"palette 1",
       Spec(2, 1, kPalette, 1, {1, 0}, {{0, 0, 0}, {255, 0, 0}}),
       Transparency::kNone,
       {0xFFFF0000, 0xFF000000}},
      {"palette 2",
       Spec(4, 1, kPalette, 2, {3, 2, 1, 0}, kPaletteColors),
       Transparency::kNone,
       {0xFF0A141E, 0xFF0080FF, 0xFFFF0000, 0xFF000000}},
      {"palette 4",
       Spec(2, 1, kPalette, 4, {2, 3}, kPaletteColors),
       Transparency::kNone,
       {0xFF0080FF, 0xFF0A141E}},
      {"palette 8",
       Spec(3, 1, kPalette, 8, {3, 1, 2}, kPaletteColors),
       Transparency::kNone,
       {0xFF0A141E, 0xFFFF0000, 0xFF0080FF}},
  };
  // EXPECT rather than ASSERT lets one bad case report without hiding the others, and SCOPED_TRACE
  // names the case in each failure.
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PngImage image = DecodePng(EncodePng(c.spec));
    EXPECT_EQ(image.width(), c.spec.width);
    EXPECT_EQ(image.height(), c.spec.height);
    EXPECT_EQ(image.transparency(), c.transparency);
    EXPECT_EQ(Argb(image), c.argb);
  }
}

// Encodes the same samples twice, once interlaced, and requires identical pixels.
TEST(PngImageTest, InterlacedImageDecodesLikeTheSequentialOne) {
  // 11 x 9 reaches every pass of Adam7 with partial blocks at the edges.
  PngSpec spec = Spec(11, 9, kRgba, 8, {});
  for (int i = 0; i < 11 * 9 * 4; ++i)
    spec.samples.push_back(static_cast<std::uint16_t>(i * 7 % 256));
  const std::vector<std::uint32_t> sequential = Argb(DecodePng(EncodePng(spec)));
  spec.interlaced = true;
  const std::string interlaced = EncodePng(spec);
  // The offset skips the 8-byte signature and IHDR's length and type, landing on IHDR data byte
  // 12, the interlace method. This proves the second file really is interlaced, so the comparison
  // is not between two sequential decodes.
  EXPECT_EQ(static_cast<unsigned char>(interlaced[8 + 8 + 12]), 1) << "interlace method in IHDR";
  EXPECT_EQ(Argb(DecodePng(interlaced)), sequential);
  // Pins one absolute value so that both decodes cannot be wrong in the same way. Red is 48 × 7 =
  // 336, so 0x50, and alpha is 51 × 7 = 357, so 0x65.
  EXPECT_EQ(sequential[12], 0x6550575Eu);  // pixel (1, 1): samples 48..51 times 7 mod 256
}

TEST(PngImageTest, TransparencyChunkMarksOneColourOnTheFilesOwnSamples) {
  struct Case {
    const char* name;
    PngSpec spec;
    std::vector<std::uint32_t> argb;
  };
  // Grey uses only the first value of transparentColor. Sample 1 shows as 0x55 and is transparent,
  // while sample 2 stays opaque.
  PngSpec grey2 = Spec(3, 1, kGray, 2, {1, 2, 1});
  grey2.transparentColor = {{1, 0, 0}};
  // The second pixel differs from the marked colour only by one in blue, and must stay opaque.
  PngSpec rgb8 = Spec(2, 1, kRgb, 8, {10, 20, 30, 10, 20, 31});
  rgb8.transparentColor = {{10, 20, 30}};
  // Same high bytes as the marked colour but other low bytes: stays opaque.
  PngSpec rgb16 = Spec(2, 1, kRgb, 16, {0x1234, 0x5678, 0x9ABC, 0x1200, 0x5600, 0x9A00});
  rgb16.transparentColor = {{0x1234, 0x5678, 0x9ABC}};
  // Both samples show as 0x80, but only the exact 16-bit match 0x8001 becomes transparent.
  PngSpec grey16 = Spec(2, 1, kGray, 16, {0x8001, 0x8000});
  grey16.transparentColor = {{0x8001, 0, 0}};
  const std::vector<Case> cases = {
      {"grey 2", grey2, {0x00555555, 0xFFAAAAAA, 0x00555555}},
      {"rgb 8", rgb8, {0x000A141E, 0xFF0A141F}},
      {"rgb 16", rgb16, {0x00125698, 0xFF12569A}},
      {"grey 16", grey16, {0x00808080, 0xFF808080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PngImage image = DecodePng(EncodePng(c.spec));
    EXPECT_EQ(image.transparency(), Transparency::kOneColor);
    // Only the alpha decides; the colour of a transparent pixel is never shown.
    const std::vector<std::uint32_t> argb = Argb(image);
    ASSERT_EQ(argb.size(), c.argb.size());
    for (std::size_t i = 0; i < argb.size(); ++i) {
      // Alpha is always compared; the full value only where the expected alpha is not zero.
      EXPECT_EQ(argb[i] >> 24, c.argb[i] >> 24) << "pixel " << i;
      if ((c.argb[i] >> 24) != 0) {
        EXPECT_EQ(argb[i], c.argb[i]) << "pixel " << i;
      }
    }
  }
}

// With one fully clear entry the kind is kOneColor. Two clear entries, or any partial alpha, give
// kAlpha. A transparency chunk whose entries are all 255 still gives kNone. Entries past the end
// of the alpha list come out opaque.
TEST(PngImageTest, PaletteTransparencyKindFollowsTheEntries) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> alphas;
    Transparency transparency;
    std::vector<std::uint32_t> argb;
  };
  const std::vector<Case> cases = {
      {"one clear entry",
       {255, 0},
       Transparency::kOneColor,
       {0xFF000000, 0x00FF0000, 0xFF0080FF, 0xFF0A141E}},
      {"several clear entries",
       {0, 0, 255},
       Transparency::kAlpha,
       {0x00000000, 0x00FF0000, 0xFF0080FF, 0xFF0A141E}},
      {"one half-transparent entry",
       {255, 255, 128},
       Transparency::kAlpha,
       {0xFF000000, 0xFFFF0000, 0x800080FF, 0xFF0A141E}},
      {"all entries opaque",
       {255, 255, 255, 255},
       Transparency::kNone,
       {0xFF000000, 0xFFFF0000, 0xFF0080FF, 0xFF0A141E}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // At 2 bits each pixel holds one index, so the four pixels show palette entries 0 to 3 in
    // order.
    PngSpec spec = Spec(4, 1, kPalette, 2, {0, 1, 2, 3}, kPaletteColors, c.alphas);
    const PngImage image = DecodePng(EncodePng(spec));
    EXPECT_EQ(image.transparency(), c.transparency);
    EXPECT_EQ(Argb(image), c.argb);
  }
}

// A 256 × 1 grey ramp whose pixel x holds sample x, so Pixel(s, 0) shows how sample s was mapped.
std::string GreyRamp() {
  PngSpec spec = Spec(256, 1, kGray, 8, {});
  for (int s = 0; s < 256; ++s) spec.samples.push_back(static_cast<std::uint16_t>(s));
  return EncodePng(spec);
}

// The gAMA data is the gamma times 100000 as four big-endian bytes, so Gamma(100000) stands for a
// gamma of 1.0.
std::string Gamma(std::uint32_t value) { return BigEndian32(value); }

TEST(PngImageTest, GammaChunkCorrectsColourSamples) {
  // 255 × (s / 255) ^ (1 / 2.2) for a gamma of 100000.
  const PngImage ramp = DecodePng(WithChunk(GreyRamp(), "gAMA", Gamma(100000)));
  // Worked value for 128: 255 × (128 / 255)^(1 / 2.2) ≈ 186.4, which rounds to 186. Multiplying by
  // 0x010101 copies the grey into all three channels.
  const std::vector<std::pair<int, std::uint32_t>> expected = {
      {0, 0}, {1, 21}, {64, 136}, {128, 186}, {200, 228}, {254, 255}, {255, 255}};
  for (const auto& [s, value] : expected) {
    EXPECT_EQ(ramp.Pixel(s, 0), value * 0x010101u) << "sample " << s;
  }

  // Palette entries are corrected, alpha never: alpha 64 stays 64.
  PngSpec palette = Spec(2, 1, kPalette, 8, {0, 1}, {{128, 64, 0}, {200, 255, 1}}, {64});
  const PngImage corrected = DecodePng(WithChunk(EncodePng(palette), "gAMA", Gamma(100000)));
  EXPECT_EQ(Argb(corrected), (std::vector<std::uint32_t>{0x40BA8800, 0xFFE4FF15}));
  // The RGBA alpha sample 128 stays 0x80, while the colour samples are corrected.
  PngSpec rgba = Spec(1, 1, kRgba, 8, {128, 64, 200, 128});
  EXPECT_EQ(Argb(DecodePng(WithChunk(EncodePng(rgba), "gAMA", Gamma(100000)))),
            (std::vector<std::uint32_t>{0x80BA88E4}));
}

TEST(PngImageTest, GammaThatChangesNothing) {
  const std::vector<std::uint32_t> plain = Argb(DecodePng(GreyRamp()));
  // First proves that the plain ramp decodes as the identity, so equality with plain below means
  // the gamma chunk changed nothing.
  for (std::uint32_t s = 0; s < 256; ++s) ASSERT_EQ(plain[s], 0xFF000000 | s * 0x010101u);
  // 45455 is 1 / 2.2 itself; 0 is no gamma; an sRGB chunk is no gamma chunk.
  EXPECT_EQ(Argb(DecodePng(WithChunk(GreyRamp(), "gAMA", Gamma(45455)))), plain);
  EXPECT_EQ(Argb(DecodePng(WithChunk(GreyRamp(), "gAMA", Gamma(0)))), plain);
  // The sRGB data is one zero byte, the rendering intent.
  EXPECT_EQ(Argb(DecodePng(WithChunk(GreyRamp(), "sRGB", std::string(1, '\0')))), plain);
}

TEST(PngImageTest, GammaChunkCountsNextToAnSrgbChunk) {
  // libpng would give the sRGB chunk's gamma; the file's own gamma chunk decides.
  const std::string both =
      WithChunk(WithChunk(GreyRamp(), "gAMA", Gamma(100000)), "sRGB", std::string(1, '\0'));
  EXPECT_EQ(DecodePng(both).Pixel(128, 0), 186u * 0x010101u);
}

TEST(PngImageTest, AncillaryChunkThatFailsItsCrcIsDropped) {
  // The explicit length 7 keeps the NUL separator between keyword and text; built from the literal
  // alone, the string would stop at "Title".
  std::string text = WithChunk(GreyRamp(), "tEXt", std::string("Title\0x", 7));
  // Offset + 8 skips the length and type fields and lands on the first data byte. Changing it
  // breaks the stored CRC.
  text[ChunkOffset(text, "tEXt") + 8] ^= 0x20;
  EXPECT_EQ(DecodePng(text).Pixel(200, 0), 200u * 0x010101u);
  std::string gamma = WithChunk(GreyRamp(), "gAMA", Gamma(100000));
  // Offset + 12 is the last of the four gAMA data bytes. The chunk's CRC no longer matches, it is
  // dropped, and 128 stays 128.
  gamma[ChunkOffset(gamma, "gAMA") + 12] ^= 0x01;
  EXPECT_EQ(DecodePng(gamma).Pixel(128, 0), 128u * 0x010101u) << "damaged gamma applied";
  // A damaged first gamma chunk gives way to a sound one after it.
  std::string twice = WithChunk(WithChunk(GreyRamp(), "gAMA", Gamma(100000)), "gAMA", Gamma(50000));
  twice[ChunkOffset(twice, "gAMA") + 12] ^= 0x01;
  EXPECT_EQ(DecodePng(twice).Pixel(128, 0), 186u * 0x010101u);
}

// A valid 8 x 8 RGB file for the damage below.
std::string SmallRgb() {
  PngSpec spec = Spec(8, 8, kRgb, 8, {});
  // Taking i mod 251 keeps every sample under 256. The first pixel is 0, 1, 2, which is the
  // 0x000102 that later tests check.
  for (int i = 0; i < 8 * 8 * 3; ++i) spec.samples.push_back(static_cast<std::uint16_t>(i % 251));
  return EncodePng(spec);
}

TEST(PngImageTest, MalformedFilesAreRefusedWithAReason) {
  const std::string good = SmallRgb();
  // Both offsets point at the chunk's length field. They are used to cut the file at or inside
  // chunks and to find CRC bytes.
  const std::size_t idat = ChunkOffset(good, "IDAT");
  const std::size_t iend = ChunkOffset(good, "IEND");
  // A copy of the good file with the low bit of one byte flipped.
  auto flipped = [&](std::size_t offset) {
    std::string png = good;
    png[offset] ^= 0x01;
    return png;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // IHDR data offsets for WithIhdrBytes are: 0 width, 4 height, 8 bit depth, 9 colour type, 10
  // compression and 12 interlace. 8 + 8 + 13 is the first IHDR CRC byte. iend - 1 is the last CRC
  // byte of the chunk just before IEND. The oversized case has 10000 × 6401 = 64,010,000 pixels.
  // The last case claims 4000 rows while the data holds 8.
  const std::vector<Case> cases = {
      {"empty", "", "the file is empty"},
      {"cut in the signature", good.substr(0, 4), "ends too early"},
      {"cut after the signature", good.substr(0, 8), "ends too early"},
      {"cut in IHDR", good.substr(0, 20), "ends too early"},
      {"cut after IHDR", good.substr(0, idat), "ends too early"},
      {"cut in IDAT", good.substr(0, idat + 20), "ends too early"},
      {"cut before IEND", good.substr(0, iend), "ends too early"},
      {"not a PNG", "<html><body>Not found</body></html>", "Not a PNG file"},
      {"bad signature byte", flipped(1), "Not a PNG file"},
      {"bad IHDR CRC", flipped(8 + 8 + 13), "IHDR: CRC error"},
      {"bad IDAT data", flipped(idat + 8 + 2), "IDAT: invalid"},
      {"bad IDAT CRC", flipped(iend - 1), "IDAT: CRC error"},
      {"zero width", WithIhdrBytes(good, 0, BigEndian32(0)), "Invalid IHDR data"},
      {"zero height", WithIhdrBytes(good, 4, BigEndian32(0)), "Invalid IHDR data"},
      {"bit depth 3", WithIhdrBytes(good, 8, "\x03"), "Invalid IHDR data"},
      {"colour type 5", WithIhdrBytes(good, 9, "\x05"), "Invalid IHDR data"},
      {"RGB at 4 bits", WithIhdrBytes(good, 8, "\x04"), "Invalid IHDR data"},
      {"compression 1", WithIhdrBytes(good, 10, "\x01"), "Invalid IHDR data"},
      {"interlace 2", WithIhdrBytes(good, 12, "\x02"), "Invalid IHDR data"},
      {"palette without PLTE", WithIhdrBytes(good, 9, "\x03"), "PLTE"},
      {"oversized", WithIhdrBytes(WithIhdrBytes(good, 0, BigEndian32(10000)), 4, BigEndian32(6401)),
       "larger than the 64000000 pixels allowed"},
      {"more rows than data", WithIhdrBytes(good, 4, BigEndian32(4000)), "Not enough image data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      DecodePng(c.bytes);
      // Reached only when no exception was thrown. An exception that is not an ImageError escapes
      // the loop and fails the test.
      ADD_FAILURE() << "accepted";
    } catch (const ImageError& error) {
      const std::string message = error.what();
      // rfind with position 0 only matches at the start, so this checks a prefix.
      EXPECT_EQ(message.rfind("Invalid PNG image \"test.png\": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
}

// Serves a string and records the largest single read asked of it.
class RecordingBuf : public std::stringbuf {
 public:
  // The buffer is copied in, so the caller's string may go away.
  explicit RecordingBuf(const std::string& bytes) : std::stringbuf(bytes) {}
  std::streamsize largestRead = 0;

 protected:
  // Bulk reads such as istream::read reach the buffer through xsgetn. It records the count asked
  // for, not the count delivered.
  std::streamsize xsgetn(char* out, std::streamsize count) override {
    largestRead = std::max(largestRead, count);
    return std::stringbuf::xsgetn(out, count);
  }
};

TEST(PngImageTest, ChunkLengthsAreNotTrustedForMemory) {
  // A text chunk that claims 1.3 GB in a file of a few hundred bytes.
  const std::string good = SmallRgb();
  // 25 is IHDR's 4-byte length, 4-byte type, 13 data bytes and 4-byte CRC, so this is where the
  // next chunk starts.
  const std::size_t afterIhdr = ChunkOffset(good, "IHDR") + 25;
  // Covers the text and profile types and a private ancillary type that the decoder cannot know.
  for (const char* type : {"iTXt", "zTXt", "tEXt", "iCCP", "prVt"}) {
    SCOPED_TRACE(type);
    // Only a length and a type are spliced in. The rest of the real file follows as the chunk's
    // supposed data, far short of the claim.
    RecordingBuf buffer(good.substr(0, afterIhdr) + BigEndian32(0x52000000) + type +
                        good.substr(afterIhdr));
    std::istream in(&buffer);
    EXPECT_THROW(PngImage::Read(in, "claim.png"), ImageError);
    // No single read request may approach the claimed length; one mebibyte is the bound.
    EXPECT_LT(buffer.largestRead, 1 << 20);
  }
  // A large chunk that is really there is skipped, not refused.
  const std::string comment = WithChunk(good, "tEXt", "Comment" + std::string(9'000'001, 'x'));
  EXPECT_EQ(DecodePng(comment).Pixel(0, 0), 0x000102u);
}

TEST(PngImageTest, LargestAllowedSizeIsNotRefusedForItsSize) {
  // 8000 x 8000 is exactly the limit: refused only for its missing data.
  const std::string png =
      WithIhdrBytes(WithIhdrBytes(SmallRgb(), 0, BigEndian32(8000)), 4, BigEndian32(8000));
  try {
    DecodePng(png);
    ADD_FAILURE() << "accepted";
  } catch (const ImageError& error) {
    // Only the absence of "larger" is required. Any other reason for refusal, here the missing
    // rows, passes.
    EXPECT_EQ(std::string(error.what()).find("larger"), std::string::npos) << error.what();
  }
}

TEST(PngImageTest, FileErrorsNameTheFileAndTheSystemsReason) {
  const TempDir dir;
  // A non-ASCII name checks that the path survives into the message unchanged.
  const std::filesystem::path missing = dir.path() / "нет.png";
  try {
    PngImage::Load(missing);
    ADD_FAILURE() << "loaded";
  } catch (const ImageError& error) {
    // The message is exact: the quoted path, then the system's text for a missing file.
    EXPECT_EQ(std::string(error.what()),
              "Cannot open file \"" + missing.string() + "\". No such file or directory");
  }
  try {
    PngImage::Load(dir.path());
    ADD_FAILURE() << "loaded a folder";
  } catch (const ImageError& error) {
    // The folder gets past opening and fails at reading, so the message starts with "Cannot read".
    EXPECT_EQ(std::string(error.what()),
              "Cannot read file \"" + dir.path().string() + "\". Is a directory");
  }
  const std::filesystem::path flag = dir.path() / "флаг.png";
  // A successful load through a non-ASCII path, checked by the known first pixel.
  WriteBytes(flag, SmallRgb());
  EXPECT_EQ(PngImage::Load(flag).Pixel(0, 0), 0x000102u);
}

}  // namespace
