/*
 * Finds a name's hot letter with the menu's FindHotKey and tells which earlier name in a list
 * already has it.
 */
#include "ormtool/hot_letters.h"

#include "menu/menu_keys.h"

std::optional<char> HotLetterOf(const std::string& name) {
  uint8_t position = 0;
  const char letter = FindHotKey(name, position);
  if (position == 0) return std::nullopt;
  return letter;
}

std::optional<std::size_t> HotLetterTakenBy(const std::vector<std::string>& names, std::size_t k) {
  const auto letter = HotLetterOf(names[k]);
  if (!letter) return std::nullopt;
  // The first name with a letter wins it, so the lowest index is returned.
  for (std::size_t j = 0; j < k; ++j) {
    if (HotLetterOf(names[j]) == letter) return j;
  }
  return std::nullopt;
}
