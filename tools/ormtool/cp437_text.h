#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 text to and from code page 437 bytes.
struct Cp437Conversion {
  std::string bytes;
  std::optional<std::size_t> bad_column;  // 1-based column of a character without a form
  bool malformed = false;                 // and there the text is not UTF-8 at all
};
// Why the conversion stopped at bad_column, for a message.
std::string Cp437Refusal(const Cp437Conversion& conversion);
Cp437Conversion Utf8ToCp437(std::string_view utf8);
std::string Cp437ToUtf8(std::string_view bytes);
