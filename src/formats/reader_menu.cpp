/*
 * Builds the menu list from a data file's index and tests such a list against the pull-down menu's
 * limits. MenuOfIndex stops at the first name that finds no room and records its place.
 * MenuRefusal takes a line starting with a backslash as a main pick and the other non-empty lines
 * as items under it.
 */
#include "formats/reader_menu.h"

#include "formats/data_file_format.h"

namespace {
constexpr std::size_t kMenuLines = 60;
constexpr std::size_t kMenuLineChars = 30;
constexpr std::size_t kMenuItemsShown = 10;
constexpr std::size_t kMenuMainPicksShown = 7;
constexpr const char* kEndLine = "\\\\";
}  // namespace

ReaderMenu MenuOfIndex(const DataFileIndex& index) {
  ReaderMenu menu;
  for (std::size_t s = 1; s <= index.sections.size() && s <= kIndexSections && !menu.full_at; ++s) {
    const IndexSection& section = index.sections[s - 1];
    // One of the 60 lines stays free for kEndLine, so names stop at 59.
    if (menu.lines.size() + 1 >= kMenuLines) {
      menu.full_at = ReaderMenu::Place{s, 0};
      break;
    }
    menu.sections_read = s;
    menu.lines.push_back(section.name.text.substr(0, kMenuLineChars));
    for (std::size_t k = 1; k <= section.items.size() && k <= kIndexItems; ++k) {
      if (menu.lines.size() + 1 >= kMenuLines) {
        menu.full_at = ReaderMenu::Place{s, k};
        break;
      }
      // These pointers lead into `index`, which must outlive the returned menu.
      menu.kept.push_back({s, k, &section, &section.items[k - 1]});
      menu.lines.push_back(section.items[k - 1].name.text.substr(0, kMenuLineChars));
    }
  }
  menu.lines.push_back(kEndLine);
  return menu;
}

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
      // The end line takes a slot too: seven picks and the end line make 8, which still passes.
      if (++slot > static_cast<int>(kMenuMainPicksShown) + 1) return "Too many main menu picks.";
      if (ended) break;
      // Picks of 5 characters each, backslash included, add 6: two of them give 4 + 6 + 6 = 16.
      bar_right += 2 + line.size() - 1;
      items = 0;
      continue;
    }
    if (++items > kMenuItemsShown) return "Too many sub-menu picks.";
  }
  const int main_count = ended ? slot - 1 : 0;
  if (main_count == 0) return "No end of menu indicator found";
  if (main_count < 2) return "Must be at least two sub-menus";
  if (bar_right > 80) return "Main menu will not fit in 80 characters";
  return {};
}
