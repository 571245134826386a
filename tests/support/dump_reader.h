#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The JSON lines of a dump: from its file, or from text already read.
std::vector<nlohmann::json> ReadDump(const std::string& path);
std::vector<nlohmann::json> ParseDumpLines(const std::string& text);
// The bytes of a dump's row of hex digits ("chars" or "attrs").
std::string DumpRowBytes(const std::string& hex);
