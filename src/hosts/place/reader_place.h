#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine.h"

// A place in an issue as a link names it: "3.2" item 2 of section 3,
// "3.2.40" with line 40 of its article at the top of the text window,
// numbered as the menu shows them.
struct ReaderPlace {
  int section = 0, item = 0;
  int line = 0;  // 0: the article's top
  bool operator==(const ReaderPlace&) const = default;
};

std::optional<ReaderPlace> ParsePlace(std::string_view text);
std::string PlaceText(const ReaderPlace& place);

// The keys a person types to get there from the title picture: on past it,
// along the bar and down the list, Enter, and down the article's lines.
std::vector<KeyPair> PlaceKeys(const ReaderPlace& place);
// The key that goes past the title picture to the menu alone.
std::vector<KeyPair> MenuKeys();

// Why the issue whose data file's bytes are given has no such place, in a
// sentence without its full stop; nothing when it has.
std::optional<std::string> PlaceProblem(std::string_view file, const ReaderPlace& place);
