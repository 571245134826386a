#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace formats {

// Whole-file reads and writes; FormatError names the file and the reason.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes);
std::string ReadFileText(const std::string& path);
void WriteFileText(const std::string& path, const std::string& text);

}  // namespace formats
