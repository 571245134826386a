#pragma once
#include <span>
#include <string_view>

// Of `names`, the one fewest edits (insertions, deletions, substitutions,
// swaps of two neighbours) away from `typed`, when it is near enough to be
// what was meant: at most a third of its letters wrong. Empty otherwise.
std::string_view NearestName(std::string_view typed, std::span<const std::string_view> names);
