/*
 * Converts between a PNG held in memory and a PictureBlock through libpng. Each public function
 * builds a PngContext and the row vector, runs ReadPng or WritePng, and throws FormatError when a
 * problem text comes back. The context reaches the callbacks both as libpng's error pointer and as
 * its I/O pointer; it carries the bytes in or out and the text of an error. Pixels pass through
 * row pointers aimed straight into the block.
 */
#include "formats/picture_png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>

#include "formats/format_error.h"

// libpng reports its errors by longjmp. The procedures that call it create
// every C++ object before setjmp, so the jump skips no destructor, and turn
// the message into a FormatError only once libpng has let go.
namespace formats {
namespace {

// Owns neither the input bytes nor the output vector, so both must outlive the libpng calls.
struct PngContext {
  std::span<const uint8_t> Input;
  std::size_t Position = 0;
  std::vector<uint8_t>* Output = nullptr;
  char Message[256] = {};
};

PngContext& ContextOf(png_structp png) {
  return *static_cast<PngContext*>(png_get_error_ptr(png));
}

// libpng requires that an error callback does not return. The text is copied first, cut to 255
// characters, because it may sit in a stack frame that the jump discards.
void OnError(png_structp png, png_const_charp message) {
  PngContext& context = ContextOf(png);
  std::snprintf(context.Message, sizeof context.Message, "%s", message);
  png_longjmp(png, 1);
}

// Installed so that warnings are dropped; without a callback libpng would print them to stderr.
void OnWarning(png_structp, png_const_charp) {}

void ReadFromSpan(png_structp png, png_bytep data, png_size_t length) {
  auto& context = *static_cast<PngContext*>(png_get_io_ptr(png));
  // Position cannot pass the end of Input, so the subtraction does not wrap. With 100 bytes,
  // Position 96 and length 8, only 4 remain and png_error jumps out before the copy.
  if (context.Input.size() - context.Position < length) png_error(png, "the file ends early");
  std::memcpy(data, context.Input.data() + context.Position, length);
  context.Position += length;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto& context = *static_cast<PngContext*>(png_get_io_ptr(png));
  context.Output->insert(context.Output->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// Has no case for palette images, because ReadPng asks for a name only after ruling that type out.
const char* ColourTypeName(int type) {
  switch (type) {
    case PNG_COLOR_TYPE_GRAY: return "greyscale";
    case PNG_COLOR_TYPE_GRAY_ALPHA: return "greyscale with alpha";
    case PNG_COLOR_TYPE_RGB: return "true colour";
    case PNG_COLOR_TYPE_RGB_ALPHA: return "true colour with alpha";
    default: return "of an unknown colour type";
  }
}

// Fills `block`; returns an empty string or what is wrong.
std::string ReadPng(PngContext& context, PictureBlock& block, std::vector<png_bytep>& rows) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Tested before libpng starts, so that a foreign file gets a plain message. Position stays 0, so
  // libpng still reads the signature itself.
  if (context.Input.size() < sizeof kSignature ||
      std::memcmp(context.Input.data(), kSignature, sizeof kSignature) != 0) {
    return "not a PNG file";
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, OnError, OnWarning);
  if (png == nullptr) return "out of memory";
  png_infop info = png_create_info_struct(png);
  std::string problem;
  if (info == nullptr) {
    problem = "out of memory";
  } else if (setjmp(png_jmpbuf(png)) != 0) {
    problem = std::string("damaged PNG: ") + context.Message;
  } else {
    png_set_read_fn(png, &context, ReadFromSpan);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    png_colorp palette = nullptr;
    int paletteSize = 0;
    if (width != kPictureWidth || height != kPictureHeight) {
      std::snprintf(context.Message, sizeof context.Message, "the picture is %ux%u, not 320x200",
                    static_cast<unsigned>(width), static_cast<unsigned>(height));
      problem = context.Message;
    } else if (colourType != PNG_COLOR_TYPE_PALETTE) {
      problem = std::string("the picture is ") + ColourTypeName(colourType) +
                ", not palette-indexed with at most 256 colours";
    } else if (png_get_PLTE(png, info, &palette, &paletteSize) == 0 || paletteSize < 1 ||
               paletteSize > kPaletteEntries) {
      problem = "the picture has no usable palette";
    } else {
      // Spreads 1-, 2- and 4-bit pixels to a byte each; a 4-bit row would otherwise fill just 160
      // of its 320 bytes. Both settings must come before png_read_update_info, which puts them
      // into effect.
      png_set_packing(png);
      png_set_interlace_handling(png);
      png_read_update_info(png, info);
      block.fill(0);
      for (int entry = 0; entry < paletteSize; ++entry) {
        // An 8-bit 128 becomes (8064 + 127) / 255 = 32.
        block[static_cast<std::size_t>(entry) * 3 + 0] = SixBitFromEight(palette[entry].red);
        block[static_cast<std::size_t>(entry) * 3 + 1] = SixBitFromEight(palette[entry].green);
        block[static_cast<std::size_t>(entry) * 3 + 2] = SixBitFromEight(palette[entry].blue);
      }
      for (int y = 0; y < kPictureHeight; ++y) {
        rows[static_cast<std::size_t>(y)] =
            block.data() + kPaletteBytes + static_cast<std::size_t>(y) * kPictureWidth;
      }
      png_read_image(png, rows.data());
      // Reads on to the end chunk, so a file cut or damaged after its pixels is refused too.
      png_read_end(png, nullptr);
      for (std::size_t at = kPaletteBytes; at < kPictureBlockBytes && problem.empty(); ++at) {
        if (block[at] >= paletteSize) {
          // The first bad pixel ends the loop. Offset 1500 is pixel 732, reported from zero as
          // column 92, row 2.
          const std::size_t pixel = at - kPaletteBytes;
          std::snprintf(context.Message, sizeof context.Message,
                        "pixel %zu,%zu uses colour %u of a palette of %d", pixel % kPictureWidth,
                        pixel / kPictureWidth, block[at], paletteSize);
          problem = context.Message;
        }
      }
    }
  }
  // Runs after success and failure alike; info is null here when its creation failed.
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  return problem;
}

std::string WritePng(PngContext& context, const PictureBlock& block, std::vector<png_color>& palette,
                     std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, OnError, OnWarning);
  if (png == nullptr) return "out of memory";
  png_infop info = png_create_info_struct(png);
  std::string problem;
  if (info == nullptr) {
    problem = "out of memory";
  } else if (setjmp(png_jmpbuf(png)) != 0) {
    problem = context.Message;
  } else {
    png_set_write_fn(png, &context, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, kPictureWidth, kPictureHeight, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (int entry = 0; entry < kPaletteEntries; ++entry) {
      const auto at = static_cast<std::size_t>(entry) * 3;
      // The mask keeps the widened value within a byte: 64 unmasked would give 259 and wrap to 3,
      // while masked it counts as 0.
      palette[static_cast<std::size_t>(entry)] = png_color{
          EightBitFromSix(block[at] & 63), EightBitFromSix(block[at + 1] & 63),
          EightBitFromSix(block[at + 2] & 63)};
    }
    png_set_PLTE(png, info, palette.data(), kPaletteEntries);
    for (int y = 0; y < kPictureHeight; ++y) {
      // The cast only satisfies libpng's row type; writing reads the rows and leaves the block
      // unchanged.
      rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
          block.data() + kPaletteBytes + static_cast<std::size_t>(y) * kPictureWidth);
    }
    // png_write_png takes the rows from info, so they must be set first and stay alive until it
    // returns.
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  }
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  return problem;
}

}  // namespace

PictureBlock PictureFromPng(std::span<const uint8_t> png) {
  PngContext context;
  context.Input = png;
  PictureBlock block{};
  std::vector<png_bytep> rows(kPictureHeight);
  const std::string problem = ReadPng(context, block, rows);
  if (!problem.empty()) throw FormatError(problem);
  return block;
}

std::vector<uint8_t> PngFromPicture(const PictureBlock& block) {
  std::vector<uint8_t> output;
  PngContext context;
  context.Output = &output;
  std::vector<png_color> palette(kPaletteEntries);
  std::vector<png_bytep> rows(kPictureHeight);
  const std::string problem = WritePng(context, block, palette, rows);
  if (!problem.empty()) throw FormatError("cannot write the PNG: " + problem);
  return output;
}

}  // namespace formats
