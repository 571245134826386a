/*
 * Moves whole files between memory and disk, reporting a FormatError or a failed open as a return
 * value plus message.
 */
#include "ormtool/whole_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "formats/file_bytes.h"
#include "formats/format_error.h"

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::ostream& errors) {
  try {
    formats::WriteFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  } catch (const formats::FormatError& error) {
    // Other exception types pass through to the caller.
    errors << error.what() << "\n";
    return false;
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream bytes;
  // An empty file sets failbit on bytes, yet str() still returns an empty string, distinct from
  // nullopt.
  bytes << in.rdbuf();
  return bytes.str();
}
