/*
 * Loads PNG pictures as RGB bytes and compares a test's frame with a stored one, or overwrites the
 * stored one when the environment asks for it. Both readers start libpng on their own source and
 * leave the decoding to FinishReading. When the comparison fails, the frame is written to the
 * build directory and the failure message says where.
 */
#include "golden_image.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "hosts/display/png_writer.h"

namespace {
// Reads the picture whose header `begun` says whether libpng could read.
bool FinishReading(png_image& png, bool begun, const std::string& name, RgbImage& image,
                   std::string& error) {
  if (!begun) {
    error = name + ": " + png.message;
    return false;
  }
  // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer's size from it:
  // three bytes a pixel, rows without padding, whatever the file holds.
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
  if (png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) == 0) {
    error = name + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}
}  // namespace

bool ReadPng(const std::string& path, RgbImage& image, std::string& error) {
  png_image png{};
  // libpng refuses a png_image whose version is not set before reading begins.
  png.version = PNG_IMAGE_VERSION;
  return FinishReading(png, png_image_begin_read_from_file(&png, path.c_str()) != 0, path, image, error);
}

bool DecodePng(std::string_view bytes, const std::string& name, RgbImage& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  const bool begun = png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) != 0;
  return FinishReading(png, begun, name, image, error);
}

namespace {

std::string Describe(const RgbImage& image, int x, int y) {
  // Pixel (2, 1) of a picture 80 wide starts at byte (80 + 2) * 3 = 246.
  const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
  return "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + ")";
}

std::string KeepActual(const RgbImage& image, const std::string& name) {
  const std::filesystem::path directory = std::filesystem::path(ORM_BUILD_DIR) / "golden-actual";
  std::filesystem::create_directories(directory);
  const std::string path = (directory / (name + ".png")).string();
  std::string error;
  // A frame that cannot be saved only changes the words of the message; the mismatch is still
  // reported.
  return WritePng(image, path, error) ? "the frame is in " + path : "the frame could not be kept: " + error;
}

}  // namespace

::testing::AssertionResult MatchesGolden(const RgbImage& image, const std::string& name) {
  const std::string golden_path = std::string(ORM_SOURCE_DIR) + "/tests/golden/" + name + ".png";
  const char* update = std::getenv("ORM_UPDATE_GOLDEN");
  std::string error;
  // Just the value 1 rewrites the golden, and the test then passes without a comparison.
  if (update != nullptr && std::string(update) == "1") {
    if (!WritePng(image, golden_path, error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess() << "golden " << golden_path << " rewritten";
  }
  RgbImage golden;
  if (!ReadPng(golden_path, golden, error)) {
    return ::testing::AssertionFailure() << error << "; " << KeepActual(image, name);
  }
  // Checked before the pixels, because the loop below uses the frame's width to index both
  // pictures.
  if (golden.width != image.width || golden.height != image.height) {
    return ::testing::AssertionFailure() << name << ": golden is " << golden.width << "x" << golden.height
                                         << ", frame " << image.width << "x" << image.height << "; "
                                         << KeepActual(image, name);
  }
  int differing = 0;
  int first_x = -1, first_y = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
      if (std::equal(&image.rgb[at], &image.rgb[at + 3], &golden.rgb[at])) continue;
      // True at the first mismatch alone, so the place reported is the leftmost in the topmost
      // differing row, while the count goes on.
      if (differing++ == 0) {
        first_x = x;
        first_y = y;
      }
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ, the first at ("
                                       << first_x << "," << first_y << "): golden "
                                       << Describe(golden, first_x, first_y) << ", frame "
                                       << Describe(image, first_x, first_y) << "; " << KeepActual(image, name);
}
