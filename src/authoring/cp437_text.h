#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/character_faults.h"

// UTF-8 text to and from code page 437 bytes.
struct Cp437Conversion {
  std::string bytes;                   // a '?' in place of each fault, so that columns and lengths hold
  std::vector<CharacterFault> faults;  // every character the reader cannot show, in order
};
Cp437Conversion Utf8ToCp437(std::string_view utf8);
std::string Cp437ToUtf8(std::string_view bytes);
