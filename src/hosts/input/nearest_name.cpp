/*
 * Finds the known name closest to a mistyped word and joins names into a readable list. The search
 * measures the edit distance from the word to each name, without case or leading dashes, and keeps
 * the nearest one within a limit set by the name's length.
 */
#include "hosts/input/nearest_name.h"

#include <algorithm>
#include <cctype>

namespace {
char Folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits that turn one word into the other, a swap of neighbours counting as one.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // d[i][j] is the distance between the first i characters of a and the first j of b. Row and
  // column 0 are pure deletions or insertions.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // The last two characters are swapped, so one edit is added to the distance before them. For
      // "hlep" and "help", d[3][3] is d[1][1] + 1 = 1, where replacing letters would cost 2.
      if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) && Folded(a[i - 2]) == Folded(b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// Dashes count neither as edits nor towards a name's length, so "-name" and "--name" are the same
// word here.
std::string_view Undashed(std::string_view name) {
  while (name.starts_with('-')) name.remove_prefix(1);
  return name;
}
}  // namespace

std::optional<std::string> NearestName(std::string_view word, const std::vector<std::string>& names) {
  // Longer than any name worth a guess; it also bounds the table above.
  constexpr std::size_t kLongestGuess = 64;
  if (word.size() > kLongestGuess) return std::nullopt;
  std::optional<std::string> nearest;
  std::size_t best = 0;
  for (const std::string& name : names) {
    const std::string_view bare = Undashed(name);
    // A short name allows one slip, a longer one two.
    const std::size_t allowed = bare.size() >= 8 ? 2 : 1;
    const std::size_t distance = EditDistance(Undashed(word), bare);
    // The strict comparison keeps the earlier name on a tie. The name is returned with its dashes.
    if (distance <= allowed && (!nearest || distance < best)) {
      nearest = name;
      best = distance;
    }
  }
  return nearest;
}

std::string ListedNames(const std::vector<std::string>& names, std::string_view last_joint) {
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last joint stands only before the final name: two names give "a or b", one stands alone,
    // none gives an empty string.
    if (i > 0) listed += i + 1 == names.size() ? std::string(last_joint) : std::string(", ");
    listed += names[i];
  }
  return listed;
}
