/*
 * Encodes RGB and palette pictures as PNG through libpng's simplified API, the first to a file and
 * the second to a string. Both paths check the buffer's size first, then call the encoder twice,
 * once to measure and once to write.
 */
#include "hosts/display/png_writer.h"

#include <png.h>

#include <vector>

#include "formats/output_file.h"

namespace {
// The picture as PNG bytes, or nothing with `error` saying why.
std::optional<std::vector<uint8_t>> Encode(const RgbImage& image, const std::string& path, std::string& error) {
  // Zeroed because libpng expects a cleared struct with the version filled in.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  std::vector<uint8_t> bytes;
  // The first call only measures.
  bool encoded = png_image_write_to_memory(&png, nullptr, &size, 0, image.rgb.data(), image.width * 3, nullptr) != 0;
  if (encoded) {
    bytes.resize(size);
    encoded = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgb.data(), image.width * 3, nullptr) != 0;
    // The second call sets size to the bytes written, so the buffer is cut to that.
    bytes.resize(size);
  }
  if (!encoded) error = path + ": PNG encoding failed: " + png.message;
  png_image_free(&png);
  if (!encoded) return std::nullopt;
  return bytes;
}
}  // namespace

bool WritePng(const RgbImage& image, const std::string& path, std::string& error) {
  // libpng gets a bare pointer and a row stride, so a short buffer would be read past its end; a 2
  // by 2 picture must have 12 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
    error = path + ": the picture has no pixels or the wrong number of bytes";
    return false;
  }
  const auto bytes = Encode(image, path, error);
  // When encoding failed the file is not touched, and the error set by Encode stands.
  return bytes && formats::WriteOutputFile(
                      path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
}

std::string IndexedPngBytes(int width, int height, std::span<const uint8_t> indexes,
                            std::span<const uint8_t> palette_rgb) {
  // Three bytes a colour: 768 bytes make 256 entries.
  const std::size_t colours = palette_rgb.size() / 3;
  if (width <= 0 || height <= 0 || colours == 0 || colours > 256 ||
      indexes.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return {};
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = static_cast<png_uint_32>(colours);
  png_alloc_size_t size = 0;
  std::string bytes;
  if (png_image_write_get_memory_size(png, size, 0, indexes.data(), width, palette_rgb.data())) {
    bytes.resize(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, indexes.data(), width,
                                   palette_rgb.data())) {
      // A failed write ends as an empty string, not as a half-filled buffer.
      size = 0;
    }
    bytes.resize(size);
  }
  png_image_free(&png);
  return bytes;
}
