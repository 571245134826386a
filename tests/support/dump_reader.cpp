/*
 * Parses each non-empty line as a separate JSON record, in order. A malformed line throws from the
 * JSON library, while a file that cannot be opened gives an empty list.
 */
#include "support/dump_reader.h"

#include <fstream>
#include <sstream>

namespace {
std::vector<nlohmann::json> ParseLines(std::istream& in) {
  std::vector<nlohmann::json> records;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) records.push_back(nlohmann::json::parse(line));
  }
  return records;
}
}  // namespace

std::vector<nlohmann::json> ReadDump(const std::string& path) {
  std::ifstream in(path);
  return ParseLines(in);
}

std::vector<nlohmann::json> ParseDumpLines(const std::string& text) {
  std::istringstream in(text);
  return ParseLines(in);
}

std::string DumpRowBytes(const std::string& hex) {
  std::string bytes;
  // Takes two digits per byte, so "41DB" gives 0x41 and 0xDB; an odd last digit is ignored.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}
