/*
 * Encodes pictures with libpng's simplified API, either RGB into a new file or palette indexes
 * into a string. WritePng checks the picture before it touches the old entry, and deletes the new
 * file again if a step after its creation fails. IndexedPngBytes uses no file and reports failure
 * only as an empty string.
 */
#include "platform/hosts/png_writer.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Reads errno, so it must run before another call that can change it, such as close or unlink.
std::string SystemError(const std::string& path, const char* what) {
  return path + ": " + what + ": " + std::strerror(errno);
}

bool Encode(const RgbImage& image, FILE* file, const std::string& path, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  const bool written = png_image_write_to_stdio(&png, file, 0, image.rgb.data(), image.width * 3, nullptr) != 0;
  if (!written) error = path + ": PNG encoding failed: " + png.message;
  png_image_free(&png);
  return written;
}

}  // namespace

bool WritePng(const RgbImage& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
    error = path + ": the picture has no pixels or the wrong number of bytes";
    return false;
  }
  if (unlink(path.c_str()) != 0 && errno != ENOENT) {
    error = SystemError(path, "cannot replace");
    return false;
  }
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = SystemError(path, "cannot create");
    return false;
  }
  FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    error = SystemError(path, "cannot open");
    // Without a stream nothing else closes fd; after a successful fdopen, fclose does.
    close(fd);
    unlink(path.c_str());
    return false;
  }
  bool ok = Encode(image, file, path, error);
  // Buffered bytes may fail to reach the file only at fclose, so its result counts; an earlier
  // encoding error keeps its own message.
  if (std::fclose(file) != 0 && ok) {
    error = SystemError(path, "cannot write");
    ok = false;
  }
  if (!ok) unlink(path.c_str());
  return ok;
}

std::string IndexedPngBytes(int width, int height, std::span<const uint8_t> indexes,
                            std::span<const uint8_t> palette_rgb) {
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
  // The first call only measures and the second fills the string; the last resize cuts it to the
  // bytes written, or to none after a failure.
  if (png_image_write_get_memory_size(png, size, 0, indexes.data(), width, palette_rgb.data())) {
    bytes.resize(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, indexes.data(), width,
                                   palette_rgb.data())) {
      size = 0;
    }
    bytes.resize(size);
  }
  png_image_free(&png);
  return bytes;
}
