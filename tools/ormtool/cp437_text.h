#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 text to and from code page 437 bytes.
struct Cp437Conversion {
  std::string bytes;
  std::optional<std::size_t> bad_column;  // 1-based column of a character without a form
};
Cp437Conversion Utf8ToCp437(std::string_view utf8);
std::string Cp437ToUtf8(std::string_view bytes);
