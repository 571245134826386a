#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The name among `names` that a mistyped `word` most likely meant: one or
// two letters wrong, missing, extra or swapped, in any case. None when no
// name is that near.
std::optional<std::string> NearestName(std::string_view word, const std::vector<std::string>& names);

// Names as a message lists them: "a, b or c".
std::string ListedNames(const std::vector<std::string>& names, std::string_view last_joint = " or ");
