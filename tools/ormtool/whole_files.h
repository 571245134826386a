#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// Writes a whole file through a temporary beside it, so that a failed
// write leaves the old file as it was; returns false with a message.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::ostream& errors);

// The whole file, or nothing with a message naming it and why.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error);
