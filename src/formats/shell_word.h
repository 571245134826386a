#pragma once
#include <string>
#include <string_view>

namespace formats {
// A path as one word of a command to paste into a shell: quoted when it
// holds anything beyond the characters no shell treats specially. The
// reader's and ormtool's sentences quote paths alike.
inline std::string ShellWord(const std::string& path) {
  constexpr std::string_view kPlain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-+=.,:/@%";
  if (!path.empty() && path.find_first_not_of(kPlain) == std::string::npos) return path;
  std::string word = "'";
  for (const char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}
}  // namespace formats
