/*
 * Finds the known name closest to a typed word by computing an edit distance to each candidate.
 */
#include "ormtool/nearest_name.h"

#include <algorithm>
#include <vector>

namespace {
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // Three rows of the optimal string alignment distance.
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  // Row 0: making j letters out of nothing takes j insertions.
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      // Two swapped neighbours cost one edit, counted from the row two back.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    // The rows rotate without copying, so the finished row is in previous, also after the last
    // round.
    before.swap(previous);
    previous.swap(current);
  }
  return previous[b.size()];
}
}  // namespace

std::optional<std::string> NearestKnownName(std::string_view typed, const std::vector<std::string>& names) {
  std::optional<std::string> nearest;
  std::size_t best = 0;
  for (const std::string& name : names) {
    const std::size_t distance = EditDistance(typed, name);
    // "pck" for "pack" is one edit, and 3 is not above 4, so it stays; "pik" takes two, and 6 is.
    if (distance * 3 > std::max(name.size(), typed.size())) continue;
    // On a tie the earlier name stays.
    if (!nearest || distance < best) {
      nearest = name;
      best = distance;
    }
  }
  return nearest;
}
