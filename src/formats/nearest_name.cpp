/*
 * Finds the known name closest to a mistyped word and joins names for messages. NearestName
 * measures the edit distance to each candidate and lets NearEnough decide whether it may be
 * offered. The NameSlips value sets more than the tolerance: kOneOrTwo also ignores case and
 * leading dashes and turns away very long words.
 */
#include "formats/nearest_name.h"

#include <algorithm>
#include <cctype>

namespace formats {
namespace {
// tolower is undefined for negative values other than EOF, hence the step through unsigned char.
char Folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The optimal string alignment distance, in three rows: edits that turn one
// word into the other, a swap of neighbours counting as one.
std::size_t EditDistance(std::string_view a, std::string_view b, bool fold_case) {
  const auto same = [fold_case](char x, char y) { return fold_case ? Folded(x) == Folded(y) : x == y; };
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  // Row 0: building j letters from nothing takes j insertions.
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = same(a[i - 1], b[j - 1]) ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      // The last two letters are each other's mirror, so the cost is one more than two rows and
      // two columns back. For fiel and file this gives 1 where substitutions would give 2.
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    // After both swaps `previous` holds the row just filled and `before` the one above it, so the
    // answer is read from `previous`; the stale `current` is overwritten.
    before.swap(previous);
    previous.swap(current);
  }
  return previous[b.size()];
}

std::string_view Undashed(std::string_view name) {
  while (name.starts_with('-')) name.remove_prefix(1);
  return name;
}

bool NearEnough(std::string_view word, std::string_view name, std::size_t distance, NameSlips slips) {
  // Multiplying avoids rounding: at six letters 2 edits pass, at five only 1.
  if (slips == NameSlips::kAThird) return distance * 3 <= std::max(name.size(), word.size());
  return distance <= (name.size() >= 8 ? 2 : 1);
}
}  // namespace

std::optional<std::string> NearestName(std::string_view word, const std::vector<std::string>& names,
                                       NameSlips slips) {
  const bool options = slips == NameSlips::kOneOrTwo;
  // Longer than any option or key name worth a guess; it also bounds the work.
  constexpr std::size_t kLongestGuess = 64;
  if (options && word.size() > kLongestGuess) return std::nullopt;
  const std::string_view typed = options ? Undashed(word) : word;
  std::optional<std::string> nearest;
  std::size_t best = 0;
  for (const std::string& name : names) {
    const std::string_view bare = options ? Undashed(name) : std::string_view(name);
    const std::size_t distance = EditDistance(typed, bare, options);
    // Strictly less, so among equally near names the first in the list wins.
    if (NearEnough(typed, bare, distance, slips) && (!nearest || distance < best)) {
      nearest = name;
      best = distance;
    }
  }
  return nearest;
}

std::string ListedNames(const std::vector<std::string>& names, std::string_view last_joint) {
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last joint replaces the comma; a single name gets neither.
    if (i > 0) listed += i + 1 == names.size() ? std::string(last_joint) : std::string(", ");
    listed += names[i];
  }
  return listed;
}
}  // namespace formats
