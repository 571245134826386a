#pragma once
#include <cstddef>
#include <string>

// A UTF-8 text in double quotes for a message, at most `max_characters` of
// it: a longer one is cut with an ellipsis, so that a name of a megabyte
// does not fill the terminal.
constexpr std::size_t kMaxQuotedCharacters = 60;
std::string QuotedText(const std::string& utf8, std::size_t max_characters = kMaxQuotedCharacters);
