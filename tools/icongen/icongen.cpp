// Build-time generator: the desktop icons, drawn from the title picture the
// reader carries. A square of the picture around its setting sun, below the
// title's letters and above the number, is resampled by area to
// each size.
//
//   icongen TITLE.png OUT_FOLDER SIZE...   writes OUT_FOLDER/NxN/apps/ormnews.png

#include <png.h>

#include <array>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "formats/file_bytes.h"
#include "formats/format_error.h"
#include "formats/picture_block.h"
#include "formats/picture_png.h"

namespace {
constexpr int kSquare = 90;
constexpr int kSquareLeft = (formats::kPictureWidth - kSquare) / 2;
constexpr int kSquareTop = 68;
static_assert(kSquareTop + kSquare <= formats::kPictureHeight);

using Rgb = std::array<double, 3>;

Rgb SourcePixel(const formats::PictureBlock& picture, int x, int y) {
  const uint8_t index = picture[formats::kPaletteBytes + (kSquareTop + y) * formats::kPictureWidth + kSquareLeft + x];
  Rgb rgb{};
  for (int c = 0; c < 3; ++c) rgb[c] = formats::EightBitFromSix(picture[index * 3 + c] & 0x3F);
  return rgb;
}

// Each icon pixel is the average of the square's pixels it covers, each
// weighted by how much of it is covered.
std::vector<uint8_t> Resample(const formats::PictureBlock& picture, int size) {
  std::vector<uint8_t> rgb(static_cast<std::size_t>(size) * size * 3);
  const double scale = static_cast<double>(kSquare) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double left = x * scale, right = left + scale, top = y * scale, bottom = top + scale;
      Rgb sum{};
      double weight = 0;
      for (int sy = static_cast<int>(top); sy < bottom && sy < kSquare; ++sy) {
        const double h = std::min<double>(sy + 1, bottom) - std::max<double>(sy, top);
        for (int sx = static_cast<int>(left); sx < right && sx < kSquare; ++sx) {
          const double w = (std::min<double>(sx + 1, right) - std::max<double>(sx, left)) * h;
          const Rgb pixel = SourcePixel(picture, sx, sy);
          for (int c = 0; c < 3; ++c) sum[c] += pixel[c] * w;
          weight += w;
        }
      }
      for (int c = 0; c < 3; ++c) {
        rgb[(static_cast<std::size_t>(y) * size + x) * 3 + c] = static_cast<uint8_t>(sum[c] / weight + 0.5);
      }
    }
  }
  return rgb;
}

void WriteIcon(const std::vector<uint8_t>& rgb, int size, const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    throw formats::FormatError(path.string() + ": " + image.message);
  }
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: icongen TITLE.png OUT_FOLDER SIZE...\n";
    return 2;
  }
  try {
    const formats::PictureBlock title = formats::PictureFromPng(formats::ReadFileBytes(argv[1]));
    for (int i = 3; i < argc; ++i) {
      const int size = std::stoi(argv[i]);
      const std::string name = std::to_string(size) + "x" + std::to_string(size);
      WriteIcon(Resample(title, size), size, std::filesystem::path(argv[2]) / name / "apps" / "ormnews.png");
    }
  } catch (const std::exception& error) {
    std::cerr << "icongen: " << argv[1] << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
