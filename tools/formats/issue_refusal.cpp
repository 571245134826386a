/*
 * Decides from the first bytes of a file whether it can serve as an issue. The index is read,
 * flattened into the list of menu lines and put through the menu's checks, whose first complaint
 * becomes the refusal; no value means the file passed. A separate calculation uses the same index
 * to find how far into the file its items reach.
 */
#include "formats/issue_refusal.h"

#include <algorithm>

namespace {
constexpr std::size_t kMenuItemsShown = 10;
constexpr std::size_t kMenuMainPicksShown = 7;
constexpr std::size_t kBarColumns = 80;
constexpr std::string_view kEndLine = "\\\\";
}  // namespace

// Each section's name is followed by its items' names, all cut to the line length. One line is
// always held back for the end mark, so a long index is truncated rather than left without an end.
std::vector<std::string> MenuListOf(const DataFileIndex& index) {
  std::vector<std::string> menu;
  for (std::size_t s = 0; s < index.sections.size() && s < kIndexSections; ++s) {
    const IndexSection& section = index.sections[s];
    if (menu.size() + 1 >= kMenuListLines) break;
    menu.push_back(section.name.text.substr(0, kMenuListLineChars));
    for (std::size_t k = 0; k < section.items.size() && k < kIndexItems; ++k) {
      if (menu.size() + 1 >= kMenuListLines) break;
      menu.push_back(section.items[k].name.text.substr(0, kMenuListLineChars));
    }
  }
  menu.emplace_back(kEndLine);
  return menu;
}

// Returns an empty string for an acceptable menu. Lines starting with a backslash open a main
// pick, others are items of the latest one, and empty lines after the first are skipped without
// being counted.
std::string MenuRefusal(const std::vector<std::string>& menu) {
  int slot = 0;
  std::size_t items = 0;
  std::size_t bar_right = 1 + 2 + 1;
  bool ended = false;
  if (menu.empty() || menu[0].empty() || menu[0][0] != '\\') {
    return "Menu definiton must start with a Main (\"\\\") description";
  }
  for (const std::string& line : menu) {
    if (line.empty()) continue;
    if (line[0] == '\\') {
      if (line.size() < 2) return "Main menu definition must be at least 1 character";
      if (line == kEndLine) ended = true;
      // The end mark takes a slot too: seven picks and the mark make 8, which passes, while an
      // eighth pick makes the mark the ninth and is refused.
      if (++slot > static_cast<int>(kMenuMainPicksShown) + 1) return "Too many main menu picks.";
      if (ended) break;
      // Two columns plus the name without its backslash: "\File" adds 2 + 5 - 1 = 6, taking the
      // bar from 4 to 10.
      bar_right += 2 + line.size() - 1;
      items = 0;
      continue;
    }
    if (++items > kMenuItemsShown) return "Too many sub-menu picks.";
  }
  const int main_count = ended ? slot - 1 : 0;
  if (main_count == 0) return "No end of menu indicator found";
  if (main_count < 2) return "Must be at least two sub-menus";
  if (bar_right > kBarColumns) return "Main menu will not fit in 80 characters";
  return {};
}

std::optional<std::string> IssueRefusal(std::string_view first_bytes) {
  if (first_bytes.empty()) return "it is empty";
  // Checked before the index is read, since a file this short has no byte at the index's offset.
  if (first_bytes.size() <= kIndexFileOffset) {
    return "it has " + std::to_string(first_bytes.size()) + " bytes, too few to hold an index";
  }
  const std::string refusal = MenuRefusal(MenuListOf(ReadDataFileIndex(first_bytes, kIndexBytes)));
  if (refusal.empty()) return std::nullopt;
  return "its index gives no menu the reader can show (\"" + refusal + "\")";
}

std::size_t ReachableBytes(std::string_view first_bytes) {
  std::size_t end = std::min(first_bytes.size(), kIssueCheckBytes);
  if (first_bytes.size() <= kIndexFileOffset) return end;
  for (const IndexSection& section : ReadDataFileIndex(first_bytes, kIndexBytes).sections) {
    for (const IndexItem& item : section.items) {
      // The cast takes the length as unsigned 16-bit, so -1 counts as 65535. The end may lie
      // beyond the bytes given, up to the cap below.
      end = std::max<std::size_t>(end, item.offset + static_cast<uint16_t>(item.length));
    }
  }
  return std::min(end, kLargestDataFileBytes);
}

std::optional<std::string> NotAnIssueSentence(std::string_view name, std::string_view first_bytes) {
  const std::optional<std::string> refusal = IssueRefusal(first_bytes);
  if (!refusal) return std::nullopt;
  return std::string(name) + " is not an issue: " + *refusal;
}
