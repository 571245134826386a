/*
 * Decodes the scrambled index of a data file into records that remember their file offsets, and
 * cuts single articles out of the same bytes. ReadDataFileIndex drives a cursor that moves forward
 * only, asking for room for a whole record before it reads one. When a record does not fit,
 * reading stops there and what was read so far is kept, with the place noted in cut_at.
 */
#include "formats/data_file_reader.h"

#include <algorithm>

#include "formats/data_file_format.h"

namespace {
// Reads the index front to back, as the reader does, over the bytes it has.
class IndexCursor {
 public:
  // A file of 80 bytes or fewer gives an end equal to the start, so Has(1) fails at once.
  IndexCursor(std::string_view file, std::size_t index_bytes)
      : file_(file), at_(kIndexFileOffset),
        end_(kIndexFileOffset + std::min(index_bytes, file.size() > kIndexFileOffset ? file.size() - kIndexFileOffset : 0)) {}
  std::size_t Offset() const { return at_; }
  bool Has(std::size_t count) const { return at_ + count <= end_; }
  // Neither this nor the methods built on it check the end; the caller must ask Has first.
  uint8_t Byte() { return static_cast<uint8_t>(file_[at_++]) ^ ScrambleMask; }
  uint32_t BigEndian(int bytes) {
    uint32_t value = 0;
    // The bytes 1, 2, 3 after unscrambling give 66051.
    for (int i = 0; i < bytes; ++i) value = value * 256 + Byte();
    return value;
  }
  IndexName Name() {
    IndexName name;
    name.offset = at_;
    bool zero_seen = false;
    for (std::size_t i = 0; i < kNameFieldBytes; ++i) {
      const uint8_t c = Byte();
      if (c == 0) {
        zero_seen = true;
        continue;
      }
      // A, zero, B gives the text AB with padded false.
      if (zero_seen) name.padded = false;
      name.text += static_cast<char>(c);
    }
    return name;
  }

 private:
  std::string_view file_;
  std::size_t at_;
  std::size_t end_;
};
}  // namespace

DataFileIndex ReadDataFileIndex(std::string_view file, std::size_t index_bytes) {
  DataFileIndex index;
  IndexCursor cursor(file, index_bytes);
  if (!cursor.Has(1)) {
    index.cut_at = cursor.Offset();
    index.end_offset = cursor.Offset();
    return index;
  }
  index.section_count = cursor.Byte();
  for (int s = 0; s < index.section_count; ++s) {
    if (!cursor.Has(kSectionHeaderBytes)) {
      index.cut_at = cursor.Offset();
      break;
    }
    IndexSection section;
    section.record_offset = cursor.Offset();
    section.name = cursor.Name();
    // The count is signed: stored as FFFF it becomes -1, and the item loop does not run.
    section.item_count = static_cast<int16_t>(cursor.BigEndian(2));
    for (int k = 0; k < section.item_count; ++k) {
      if (!cursor.Has(kItemRecordBytes)) {
        index.cut_at = cursor.Offset();
        break;
      }
      IndexItem item;
      item.record_offset = cursor.Offset();
      item.offset = cursor.BigEndian(3);
      item.length = static_cast<int16_t>(cursor.BigEndian(2));
      item.name = cursor.Name();
      section.items.push_back(std::move(item));
    }
    // A section cut short among its items is still kept, so item_count may exceed items.size().
    index.sections.push_back(std::move(section));
    if (index.cut_at) break;
  }
  index.end_offset = cursor.Offset();
  return index;
}

std::string ArticleBytesOf(std::string_view file, const IndexItem& item, std::size_t limit) {
  if (item.offset >= file.size()) return {};
  // A stored length of -1 counts as 65535 here; substr then stops at the end of the file.
  const std::size_t wanted = std::min<std::size_t>(static_cast<uint16_t>(item.length), limit);
  std::string bytes(file.substr(item.offset, wanted));
  for (char& byte : bytes) byte = static_cast<char>(byte ^ ScrambleMask);
  return bytes;
}

