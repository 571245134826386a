/*
 * Judges a data file by its first bytes alone. IssueRefusal decodes the index, builds the menu
 * from it and passes on the menu's own refusal, which NotAnIssueSentence completes with the file's
 * name. ReachableBytes walks the same index for the furthest article end.
 */
#include "formats/issue_refusal.h"

#include <algorithm>

#include "formats/data_file_reader.h"
#include "formats/reader_menu.h"

std::optional<std::string> IssueRefusal(std::string_view first_bytes) {
  if (first_bytes.empty()) return "it is empty";
  if (first_bytes.size() <= kIndexFileOffset) {
    return "it has " + std::to_string(first_bytes.size()) + " bytes, too few to hold an index";
  }
  const std::string refusal = MenuRefusal(MenuOfIndex(ReadDataFileIndex(first_bytes, kIndexBytes)).lines);
  if (refusal.empty()) return std::nullopt;
  return "its index gives no menu the reader can show (\"" + refusal + "\")";
}

std::size_t ReachableBytes(std::string_view first_bytes) {
  std::size_t end = std::min(first_bytes.size(), kIssueCheckBytes);
  if (first_bytes.size() <= kIndexFileOffset) return end;
  for (const IndexSection& section : ReadDataFileIndex(first_bytes, kIndexBytes).sections) {
    for (const IndexItem& item : section.items) {
      // Offsets have 3 bytes and lengths 2, so the sum stays far below the 32-bit limit. The end
      // may lie beyond first_bytes, which need not hold the articles.
      end = std::max<std::size_t>(end, item.offset + static_cast<uint16_t>(item.length));
    }
  }
  return std::min(end, kReachableDataFileBytes);
}

std::optional<std::string> NotAnIssueSentence(std::string_view name, std::string_view first_bytes) {
  const std::optional<std::string> refusal = IssueRefusal(first_bytes);
  if (!refusal) return std::nullopt;
  return std::string(name) + " is not an issue: " + *refusal;
}
