/*
 * Reads and writes whole files for the format code. ReadInputFile does the reading and reports
 * failure through an error string; the other functions wrap it, or WriteOutputFile, and turn that
 * string into a FormatError. The text functions pass bytes through unchanged, with no conversion
 * of line ends or encoding.
 */
#include "formats/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "formats/format_error.h"
#include "formats/output_file.h"

namespace formats {
namespace {
constexpr std::size_t kMaxWholeFileBytes = 64u << 20;

std::string WhatItIs(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a FIFO, not a regular file; it is not read";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file; it is not read";
  return "is a device, not a regular file; it is not read";
}

// Closes the descriptor on each way out of ReadInputFile once the open has succeeded, early error
// returns included.
struct FdCloser {
  int fd;
  ~FdCloser() { close(fd); }
};
}  // namespace

std::optional<InputBytes> ReadInputFile(const std::string& path, std::size_t max_bytes, std::string& error) {
  // A special file is refused before it is opened, since opening some of
  // them blocks (a FIFO) or acts (a tape); the second look closes the race.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    error = path + ": cannot open: " + std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = path + ": " + WhatItIs(info.st_mode);
    return std::nullopt;
  }
  // If the path has become a FIFO since the check above, O_NONBLOCK keeps this open from waiting
  // for a writer, and O_NOCTTY keeps a terminal from becoming the controlling one.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": cannot open: " + std::strerror(errno);
    return std::nullopt;
  }
  const FdCloser closer{fd};
  // fstat looks at the object actually opened, whatever the path names by now.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = path + ": changed while it was opened; it is not read";
    return std::nullopt;
  }
  InputBytes input;
  // The size only sets the reservation; the loop below reads until the end or the limit, so a file
  // that grows or shrinks meanwhile is still handled.
  input.bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), max_bytes) + 1);
  std::array<char, 65536> chunk;
  // Reads up to one byte past the limit, which is how a longer file is noticed. With max_bytes 10
  // and a file of 12 bytes, 11 are read, cut is set and the result is trimmed to 10.
  while (input.bytes.size() <= max_bytes) {
    const ssize_t got = read(fd, chunk.data(), std::min(chunk.size(), max_bytes + 1 - input.bytes.size()));
    // A signal arrived before any data did; the read is simply repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = path + ": cannot read: " + std::strerror(errno);
      return std::nullopt;
    }
    if (got == 0) break;
    input.bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  input.cut = input.bytes.size() > max_bytes;
  if (input.cut) input.bytes.resize(max_bytes);
  return input;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::string error;
  const auto input = ReadInputFile(path, kMaxWholeFileBytes, error);
  if (!input) throw FormatError(error);
  // A cut file is an error here, so callers do not mistake a part for the whole.
  if (input->cut) throw FormatError(path + ": is larger than " + std::to_string(kMaxWholeFileBytes >> 20) + " MiB");
  return std::vector<uint8_t>(input->bytes.begin(), input->bytes.end());
}

void WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes) {
  std::string error;
  if (!WriteOutputFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error)) {
    throw FormatError(error);
  }
}

std::string ReadFileText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void WriteFileText(const std::string& path, const std::string& text) {
  WriteFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace formats
