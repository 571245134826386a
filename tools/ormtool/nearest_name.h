#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Of `names`, the one fewest edits (insertions, deletions, substitutions,
// swaps of two neighbours) away from `typed`, when it is near enough to be
// what was meant: at most a third of its letters wrong. None otherwise.
// (ormtool links no part of the reader, which has a helper of its own for
// its options.)
std::optional<std::string> NearestKnownName(std::string_view typed, const std::vector<std::string>& names);
