/*
 * Reads and writes whole files, throwing FormatError with the path and the system's reason on
 * failure. The text functions are thin wrappers over the byte functions, so text passes through
 * with no newline conversion.
 */
#include "formats/file_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "formats/format_error.h"

namespace formats {
namespace {

// Takes the reason from errno, so callers clear it beforehand and must not let another call
// disturb it; zero leaves the reason out.
[[noreturn]] void FailFile(const std::string& path, const std::string& what) {
  throw FormatError(path + ": " + what + (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) FailFile(path, "cannot open");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) FailFile(path, "cannot read");
  return bytes;
}

// Through a temporary beside the file, created without following a link, so
// that a failed write leaves the old file as it was.
void WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string temporary = path + ".part";
  // A temporary left by an interrupted run would make O_EXCL fail. Having none is normal, so the
  // errno this sets is cleared next.
  unlink(temporary.c_str());
  errno = 0;
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) FailFile(path, "cannot create");
  std::size_t written = 0;
  while (written < bytes.size()) {
    // A write may take only part of the data, so the loop continues from where it stopped; a
    // signal merely repeats the call.
    const ssize_t put = write(fd, bytes.data() + written, bytes.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    written += static_cast<std::size_t>(put);
  }
  const bool complete = written == bytes.size();
  // The order matters: close always runs, and the rename that replaces the old file is reached
  // only if every byte was written and the close succeeded.
  if (close(fd) != 0 || !complete || std::rename(temporary.c_str(), path.c_str()) != 0) {
    // The unlink may change errno, so the reason is kept across it for the message.
    const int reason = errno;
    unlink(temporary.c_str());
    errno = reason;
    FailFile(path, "cannot write");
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
