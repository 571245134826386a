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

// The bytes of a data file that the index can reach: an article starts
// below 16 MiB (its offset has three bytes) and is at most 65535 bytes long.
// What lies further is never read.
constexpr std::size_t kReachableDataFileBytes = 0xFFFFFF + 65535;
std::optional<std::string> ReadDataFileBytes(const std::string& path, std::string& error);
