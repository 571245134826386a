/*
 * Finds a menu name's first capital and the earliest entry before it with the same one; a name
 * without a capital conflicts with none.
 */
#include "authoring/hot_letters.h"

std::optional<char> HotLetterOf(const std::string& name) {
  for (const char c : name) {
    if (c >= 'A' && c <= 'Z') return c;
  }
  return std::nullopt;
}

std::optional<std::size_t> HotLetterTakenBy(const std::vector<std::string>& names, std::size_t k) {
  const auto letter = HotLetterOf(names[k]);
  if (!letter) return std::nullopt;
  for (std::size_t j = 0; j < k; ++j) {
    if (HotLetterOf(names[j]) == letter) return j;
  }
  return std::nullopt;
}
