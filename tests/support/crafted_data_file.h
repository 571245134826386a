#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Data files made byte by byte, for the cases the packer refuses to write.
// Names and texts are given as the reader sees them after unscrambling.
struct CraftedItem {
  std::string name;
  std::string text;
  std::optional<uint16_t> length;   // the index's length field; the text's size if not given
  std::optional<uint32_t> offset;   // the index's offset field; where the text lands if not given
};

struct CraftedSection {
  std::string name;  // with its leading backslash, as the index holds it
  std::vector<CraftedItem> items;
};

// The whole file: 80 header bytes, the index, then the texts one after the
// other, all scrambled.
std::string CraftDataFile(const std::vector<CraftedSection>& sections);

// Lines joined, each ended by a carriage return.
std::string CrLines(const std::vector<std::string>& lines);
