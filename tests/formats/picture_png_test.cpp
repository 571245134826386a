#include "formats/picture_png.h"

#include <gtest/gtest.h>

#include <ostream>
#include <png.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/format_error.h"

namespace {

using formats::PictureBlock;

// Colours repeat every 64 entries (0 and 64 are both 0, 0, 63), so a round trip that looked
// indices up by colour, or merged equal entries, would change the pixels.
PictureBlock Pattern() {
  PictureBlock block{};
  for (std::size_t entry = 0; entry < 256; ++entry) {
    block[entry * 3 + 0] = static_cast<uint8_t>(entry % 64);
    block[entry * 3 + 1] = static_cast<uint8_t>((entry * 7) % 64);
    block[entry * 3 + 2] = static_cast<uint8_t>(63 - entry % 64);
  }
  for (std::size_t pixel = 0; pixel < formats::kPixelBytes; ++pixel) {
    // The factor 13 is odd, so any 256 neighbouring pixels within a row use all 256 indices, and
    // the row number shifts the pattern from row to row.
    block[formats::kPaletteBytes + pixel] = static_cast<uint8_t>((pixel * 13 + pixel / 320) % 256);
  }
  return block;
}

// An image through libpng's own writer, for shapes our writer never makes.
std::vector<uint8_t> MakePng(int width, int height, uint32_t format,
                             const std::vector<uint8_t>& pixels,
                             const std::vector<uint8_t>& colourmap = {}) {
  // libpng expects the fields not set here to be zero.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  // Three bytes make one RGB entry; without a colour map this is 0.
  image.colormap_entries = static_cast<png_uint_32>(colourmap.size() / 3);
  png_alloc_size_t size = 0;
  // With a null buffer libpng only works out the size needed, which the second call then gets as
  // its buffer length.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0,
                                        colourmap.empty() ? nullptr : colourmap.data()));
  std::vector<uint8_t> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0,
                                        colourmap.empty() ? nullptr : colourmap.data()))
      << image.message;
  out.resize(size);
  return out;
}

// A PNG put together byte by byte (stored deflate blocks), for files that
// libpng's writers refuse to make.
void Append32(std::vector<uint8_t>& out, uint32_t value) {
  // PNG stores its numbers high byte first: 320 becomes 00 00 01 40.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The CRC-32 that PNG requires, worked out bit by bit: it starts from all ones and is inverted at
// the end.
uint32_t Crc32(const uint8_t* data, std::size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Writes length, type, data and checksum. The type must have at least four characters, because
// exactly four are copied.
void AppendChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Append32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length field, because the length counts the data alone and the checksum covers
  // type and data but not the length.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Append32(out, Crc32(out.data() + start, out.size() - start));
}

std::vector<uint8_t> HandMadeIndexedPng(int paletteEntries, const std::vector<uint8_t>& pixels,
                                        bool withPalette = true) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Append32(header, 320);
  Append32(header, 200);
  header.insert(header.end(), {8, 3, 0, 0, 0});
  AppendChunk(png, "IHDR", header);
  std::vector<uint8_t> palette;
  for (int entry = 0; entry < paletteEntries; ++entry) palette.insert(palette.end(), 3, entry * 40);
  if (withPalette) AppendChunk(png, "PLTE", palette);
  std::vector<uint8_t> raw;
  for (int y = 0; y < 200; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), pixels.begin() + y * 320, pixels.begin() + (y + 1) * 320);
  }
  std::vector<uint8_t> zlib = {0x78, 0x01};
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  for (std::size_t at = 0; at < raw.size(); at += 65535) {
    const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
    zlib.push_back(at + length == raw.size() ? 1 : 0);
    zlib.insert(zlib.end(), {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                             static_cast<uint8_t>(~length), static_cast<uint8_t>(~length >> 8)});
    zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                raw.begin() + static_cast<std::ptrdiff_t>(at + length));
  }
  Append32(zlib, (b << 16) | a);
  AppendChunk(png, "IDAT", zlib);
  AppendChunk(png, "IEND", {});
  return png;
}

// An indexed PNG through libpng's own low-level writer, which the simple
// one above cannot make interlaced.
std::vector<uint8_t> InterlacedPng(int bitDepth, const std::vector<png_color>& palette,
                                   const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t length) {
        auto& bytes = *static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        bytes.insert(bytes.end(), data, data + length);
      },
      [](png_structp) {});
  png_set_IHDR(png, info, 320, 200, bitDepth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_ADAM7,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  png_set_packing(png);
  std::vector<png_bytep> rows(200);
  std::vector<uint8_t> copy = pixels;
  for (std::size_t y = 0; y < 200; ++y) rows[y] = copy.data() + y * 320;
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Returns "accepted" when nothing is thrown, so a bad PNG that gets through fails the text
// comparison and shows why.
std::string RefusalOf(const std::vector<uint8_t>& png) {
  try {
    formats::PictureFromPng(png);
  } catch (const formats::FormatError& error) {
    return error.what();
  }
  return "accepted";
}

// Shows that the builder's files are readable, so the refusal of a pixel past the palette below
// cannot be blamed on a malformed file.
TEST(PicturePng, HandMadePngIsRead) {
  std::vector<uint8_t> pixels(formats::kPixelBytes, 2);
  pixels[7] = 3;
  const PictureBlock block = formats::PictureFromPng(HandMadeIndexedPng(4, pixels));
  EXPECT_EQ(block[formats::kPaletteBytes + 7], 3);
  EXPECT_EQ(block[formats::kPaletteBytes + 8], 2);
  // Byte 9 is the red of entry 3, whose grey is 3 * 40 = 120.
  EXPECT_EQ(block[9], formats::SixBitFromEight(120));
}

TEST(PicturePng, BlockSurvivesThePng) {
  const PictureBlock block = Pattern();
  EXPECT_EQ(formats::PictureFromPng(formats::PngFromPicture(block)), block);
}

// Widening must be undone exactly, or palettes would drift with each conversion. 32 * 255 / 63 is
// 129.5, and 130 is expected.
TEST(PicturePng, EverySixBitValueSurvivesEightBits) {
  for (int v = 0; v < 64; ++v) {
    EXPECT_EQ(formats::SixBitFromEight(formats::EightBitFromSix(static_cast<uint8_t>(v))), v);
  }
  EXPECT_EQ(formats::EightBitFromSix(63), 255);
  EXPECT_EQ(formats::EightBitFromSix(1), 4);
  EXPECT_EQ(formats::EightBitFromSix(32), 130);
}

TEST(PicturePng, EightBitPaletteRoundsToNearest) {
  // 128 * 63 / 255 = 31.6, 1 * 63 / 255 = 0.25, 254 * 63 / 255 = 62.75.
  std::vector<uint8_t> colourmap = {128, 1, 254, 255, 255, 255};
  std::vector<uint8_t> pixels(formats::kPixelBytes, 0);
  pixels[5] = 1;
  const PictureBlock block =
      formats::PictureFromPng(MakePng(320, 200, PNG_FORMAT_RGB_COLORMAP, pixels, colourmap));
  EXPECT_EQ(block[0], 32);
  EXPECT_EQ(block[1], 0);
  EXPECT_EQ(block[2], 63);
  EXPECT_EQ(block[3], 63);
  // The last palette byte, the blue of entry 255, although the PNG defines just two colours.
  EXPECT_EQ(block[767], 0) << "entries past a short palette are black";
  EXPECT_EQ(block[formats::kPaletteBytes + 5], 1);
  EXPECT_EQ(block[formats::kPaletteBytes + 6], 0);
}

// libpng packs a palette of four colours at two bits per pixel, so the reader has to unpack four
// indices from each byte. The 640 pixels compared span two rows and thus a row boundary.
TEST(PicturePng, SmallPalettesOfFewerBitsAreRead) {
  std::vector<uint8_t> colourmap;
  for (int entry = 0; entry < 4; ++entry) colourmap.insert(colourmap.end(), 3, entry * 80);
  std::vector<uint8_t> pixels(formats::kPixelBytes);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 4);
  const PictureBlock block =
      formats::PictureFromPng(MakePng(320, 200, PNG_FORMAT_RGB_COLORMAP, pixels, colourmap));
  for (std::size_t i = 0; i < 640; ++i) EXPECT_EQ(block[formats::kPaletteBytes + i], i % 4) << i;
}

TEST(PicturePng, InterlacedPicturesOfFewerBitsAreRead) {
  std::vector<png_color> palette;
  for (uint8_t entry = 0; entry < 4; ++entry) {
    palette.push_back(
        {static_cast<uint8_t>(entry * 80), static_cast<uint8_t>(255 - entry * 80), 4});
  }
  std::vector<uint8_t> pixels(formats::kPixelBytes);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<uint8_t>((i * 7 + i / 320) % 4);
  const PictureBlock block = formats::PictureFromPng(InterlacedPng(2, palette, pixels));
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), block.begin() + formats::kPaletteBytes));
  EXPECT_EQ(block[3], formats::SixBitFromEight(80));
  EXPECT_EQ(block[4], formats::SixBitFromEight(175));
  EXPECT_EQ(block[5], formats::SixBitFromEight(4));
  EXPECT_EQ(block[12], 0) << "entries past the palette are black";
}

struct RefusalCase {
  const char* Name;
  std::vector<uint8_t> (*Make)();
  const char* Says;
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.Name; }
};

// Says is looked for inside the message, so wording around it may change without breaking a case.
class PicturePngRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(PicturePngRefusals, SaysWhatIsWrong) {
  const std::string refusal = RefusalOf(GetParam().Make());
  EXPECT_NE(refusal.find(GetParam().Says), std::string::npos) << refusal;
}

INSTANTIATE_TEST_SUITE_P(
    Pngs, PicturePngRefusals,
    testing::Values(
        RefusalCase{"WrongSize",
                    [] {
                      return MakePng(320, 199, PNG_FORMAT_RGB_COLORMAP,
                                     std::vector<uint8_t>(320 * 199), {0, 0, 0});
                    },
                    "320x199, not 320x200"},
        RefusalCase{"TrueColour",
                    [] {
                      return MakePng(320, 200, PNG_FORMAT_RGB,
                                     std::vector<uint8_t>(formats::kPixelBytes * 3));
                    },
                    "true colour, not palette-indexed"},
        RefusalCase{"Greyscale",
                    [] {
                      return MakePng(320, 200, PNG_FORMAT_GRAY,
                                     std::vector<uint8_t>(formats::kPixelBytes));
                    },
                    "greyscale, not palette-indexed"},
        RefusalCase{"PixelPastThePalette",
                    [] {
                      std::vector<uint8_t> pixels(formats::kPixelBytes, 1);
                      pixels[5 + 320 * 2] = 9;
                      return HandMadeIndexedPng(4, pixels);
                    },
                    "pixel 5,2 uses colour 9 of a palette of 4"},
        RefusalCase{
            "GreyscaleWithAlpha",
            [] {
              return MakePng(320, 200, PNG_FORMAT_GA,
                             std::vector<uint8_t>(formats::kPixelBytes * 2));
            },
            "the picture is greyscale with alpha, not palette-indexed with at most 256 colours"},
        RefusalCase{
            "TrueColourWithAlpha",
            [] {
              return MakePng(320, 200, PNG_FORMAT_RGBA,
                             std::vector<uint8_t>(formats::kPixelBytes * 4));
            },
            "the picture is true colour with alpha, not palette-indexed with at most 256 colours"},
        RefusalCase{"OnePixel",
                    [] {
                      return MakePng(1, 1, PNG_FORMAT_RGB_COLORMAP, {0}, {0, 0, 0});
                    },
                    "the picture is 1x1, not 320x200"},
        RefusalCase{"WideAndFlat",
                    [] {
                      return MakePng(640, 100, PNG_FORMAT_RGB_COLORMAP,
                                     std::vector<uint8_t>(formats::kPixelBytes), {0, 0, 0});
                    },
                    "the picture is 640x100, not 320x200"},
        // libpng refuses an indexed picture without a palette of 1 to 256
        // entries itself, before the reader looks at the palette.
        RefusalCase{
            "IndexedWithoutAPalette",
            [] { return HandMadeIndexedPng(4, std::vector<uint8_t>(formats::kPixelBytes), false); },
            "damaged PNG: IDAT: Missing PLTE before IDAT"},
        RefusalCase{
            "AnEmptyPalette",
            [] { return HandMadeIndexedPng(0, std::vector<uint8_t>(formats::kPixelBytes)); },
            "damaged PNG: Invalid palette"},
        RefusalCase{
            "APaletteOf300Entries",
            [] { return HandMadeIndexedPng(300, std::vector<uint8_t>(formats::kPixelBytes)); },
            "damaged PNG: PLTE: invalid"},
        RefusalCase{"Empty", [] { return std::vector<uint8_t>{}; }, "not a PNG file"},
        RefusalCase{"TheSignatureCut",
                    [] { return std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A}; },
                    "not a PNG file"},
        RefusalCase{"NotAPng",
                    [] { return std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0}; },
                    "not a PNG"},
        RefusalCase{"Truncated",
                    [] {
                      std::vector<uint8_t> png = formats::PngFromPicture(Pattern());
                      png.resize(png.size() / 2);
                      return png;
                    },
                    "damaged PNG"}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
