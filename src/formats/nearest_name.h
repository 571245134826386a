#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formats {
// How near a mistyped word must be to a name for the name to be offered.
enum class NameSlips {
  // One letter wrong, missing, extra or swapped in a name under eight
  // letters, two in a longer one; case and leading dashes aside (the
  // reader's options and key names).
  kOneOrTwo,
  // At most a third of the letters wrong, case counting (ormtool's
  // commands and issue.toml's keys).
  kAThird,
};

// The name among `names` that a mistyped `word` most likely meant: the one
// fewest edits (insertions, deletions, substitutions, swaps of two
// neighbours) away, when it is near enough by `slips`. None otherwise.
std::optional<std::string> NearestName(std::string_view word, const std::vector<std::string>& names,
                                       NameSlips slips);

// Names as a message lists them: "a, b or c".
std::string ListedNames(const std::vector<std::string>& names, std::string_view last_joint = " or ");
}  // namespace formats
