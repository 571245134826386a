#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A data file's index as its bytes give it, with where each field lies, for
// the commands that read data files (unpack, check).
struct IndexName {
  std::string text;        // the field's bytes with its zero bytes dropped, as the reader takes it
  std::size_t offset = 0;  // file offset of the 40-byte field
  bool padded = true;      // zero bytes only after the name, as pack writes it
};

struct IndexItem {
  std::size_t record_offset = 0;
  uint32_t offset = 0;  // of the article in the file
  int16_t length = 0;   // as the index stores it
  IndexName name;
};

struct IndexSection {
  std::size_t record_offset = 0;
  IndexName name;
  int16_t item_count = 0;
  std::vector<IndexItem> items;  // the records that lie whole in the bytes read
};

struct DataFileIndex {
  uint8_t section_count = 0;
  std::vector<IndexSection> sections;
  std::size_t end_offset = 0;                 // just past the last record read whole
  std::optional<std::size_t> cut_at;          // where a record ran past the bytes read
};

// Reads the index from byte 80 on, over at most `index_bytes` bytes (the
// reader reads 4096). Bytes must hold at least the header.
DataFileIndex ReadDataFileIndex(std::string_view file, std::size_t index_bytes);

// The bytes of an item's article, unscrambled: from its offset, as many as
// its length taken unsigned, at most `limit`, and no more than the file has.
std::string ArticleBytesOf(std::string_view file, const IndexItem& item, std::size_t limit = 65535);
