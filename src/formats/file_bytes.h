#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace formats {

// The first bytes of a regular file, at most `max_bytes` of them; `cut` says
// the file has more. Anything else (a folder, a FIFO, a device, a socket)
// is refused by name without being read or waited on.
struct InputBytes {
  std::string bytes;
  bool cut = false;
};
std::optional<InputBytes> ReadInputFile(const std::string& path, std::size_t max_bytes, std::string& error);

// Whole-file reads of at most 64 MiB and writes by the rule of OutputFile;
// FormatError names the file and the reason.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes);
std::string ReadFileText(const std::string& path);
void WriteFileText(const std::string& path, const std::string& text);

}  // namespace formats
