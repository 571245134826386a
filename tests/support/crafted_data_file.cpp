/*
 * Builds a data file in memory: the index and the texts grow side by side, are joined and
 * scrambled, and then follow a plain header of spaces. Overridden lengths and offsets go into the
 * index unchecked.
 */
#include "support/crafted_data_file.h"

#include "formats/data_file_format.h"

namespace {
void AppendBigEndian(std::string& out, uint32_t value, int bytes) {
  // The highest byte goes first: 0x0123 in 2 bytes gives 01 23.
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (i * 8)) & 0xFF);
}

void AppendName(std::string& out, const std::string& name) {
  std::string field = name.substr(0, kNameFieldBytes);
  field.resize(kNameFieldBytes, '\0');
  out += field;
}
}  // namespace

std::string CraftDataFile(const std::vector<CraftedSection>& sections) {
  // The first text's offset depends on the size of the whole index, so that is added up first,
  // starting with the byte for the section count.
  std::size_t index_size = 1;
  for (const CraftedSection& section : sections) {
    index_size += kSectionHeaderBytes + kItemRecordBytes * section.items.size();
  }
  std::string index(1, static_cast<char>(sections.size()));
  std::string texts;
  auto next = static_cast<uint32_t>(kIndexFileOffset + index_size);
  for (const CraftedSection& section : sections) {
    AppendName(index, section.name);
    AppendBigEndian(index, static_cast<uint32_t>(section.items.size()), 2);
    for (const CraftedItem& item : section.items) {
      AppendBigEndian(index, item.offset.value_or(next), 3);
      AppendBigEndian(index, item.length.value_or(static_cast<uint16_t>(item.text.size())), 2);
      AppendName(index, item.name);
      texts += item.text;
      // This moves on by the text's real size, so an overridden field does not shift later items.
      next += static_cast<uint32_t>(item.text.size());
    }
  }
  std::string body = index + texts;
  for (char& byte : body) byte = static_cast<char>(byte ^ ScrambleMask);
  return std::string(kIndexFileOffset, ' ') + body;
}

std::string CrLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\r';
  return text;
}
