#pragma once
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// Writes a whole file by the rule of formats::OutputFile (a regular file is
// replaced through a temporary beside it, a device or FIFO is written in
// place, a folder is refused); returns false with a message.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::ostream& errors);

// A source file of at most `max_bytes`, or nothing with a message naming it
// and why (missing, a folder, a FIFO or device, too large).
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t max_bytes, std::string& error);

// The bytes of a data file the reader can reach (kReachableDataFileBytes),
// and the size of the whole file.
struct DataFileBytes {
  std::string bytes;
  std::size_t file_bytes = 0;
};
std::optional<DataFileBytes> ReadDataFileBytes(const std::string& path, std::string& error);
