#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The menu's letter key picks the first entry of the bar or of a list whose
// hot letter (its first capital) it is, so a later entry with the same
// letter is never picked by it. Of `names` (code page 437), the earlier one
// that takes the hot letter of names[k], if any.
std::optional<std::size_t> HotLetterTakenBy(const std::vector<std::string>& names, std::size_t k);
// The hot letter of a name, as the menu finds it (its first letter A to Z;
// a test holds this to the menu's own rule); nothing when it has none.
std::optional<char> HotLetterOf(const std::string& name);
