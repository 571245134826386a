#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "formats/data_file_reader.h"

// An item the reader keeps in its tables, with the numbers the menu gives it.
struct KeptItem {
  std::size_t section = 0, item = 0;  // 1-based
  const IndexSection* section_record = nullptr;
  const IndexItem* item_record = nullptr;
};

// The menu list the reader builds from a data file's index: a line per
// section and item name (cut to 30 characters), the end line last, as far
// as its tables and the list's 59 names reach.
struct ReaderMenu {
  std::vector<std::string> lines;
  std::vector<KeptItem> kept;     // the items whose articles the reader can open
  std::size_t sections_read = 0;  // the sections whose names are on the list
  // Where the list filled up: a section (item 0: at its name) and item.
  struct Place {
    std::size_t section = 0, item = 0;
  };
  std::optional<Place> full_at;
};
ReaderMenu MenuOfIndex(const DataFileIndex& index);

// The message the pull-down menu refuses a list with, the words its own;
// empty when the menu starts.
std::string MenuRefusal(const std::vector<std::string>& lines);
