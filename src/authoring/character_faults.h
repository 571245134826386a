#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A character of a source that the reader cannot show as it stands, and why.
enum class CharacterFaultKind {
  NoForm,      // code page 437 has no form of it
  SpinnerDot,  // the reader's font draws its code as one of the menu's spinner dots
  Tab,         // the viewer does not expand tabs
  Malformed,   // the bytes there are not UTF-8
};

struct CharacterFault {
  std::size_t column = 0;  // 1-based, in characters
  CharacterFaultKind kind = CharacterFaultKind::NoForm;
  char32_t character = 0;  // unless Malformed
};

// "'—' U+2014 EM DASH: a character without a code page 437 form; write - instead".
std::string DescribeCharacterFault(const CharacterFault& fault);

// What to write for a character the reader cannot show, where one is plain.
std::optional<std::string_view> StandInFor(char32_t character);
