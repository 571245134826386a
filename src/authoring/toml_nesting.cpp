#include "authoring/toml_nesting.h"

#include <vector>

namespace {
enum class Open { Array, InlineTable, Header };

// The length of the string that starts at `at` (a quote), to its closing
// quote or the end of the text; lines are counted on the way.
std::size_t StringLength(std::string_view toml, std::size_t at, std::size_t& line) {
  const char quote = toml[at];
  const bool multi_line = toml.substr(at, 3) == std::string_view(quote == '"' ? "\"\"\"" : "'''");
  std::size_t end = at + (multi_line ? 3 : 1);
  while (end < toml.size()) {
    const char c = toml[end];
    if (c == '\n') {
      if (!multi_line) break;
      ++line;
    }
    if (c == '\\' && quote == '"') {
      if (end + 1 < toml.size() && toml[end + 1] == '\n') ++line;
      end += 2;
      continue;
    }
    if (c == quote && (!multi_line || toml.substr(end, 3) == toml.substr(at, 3))) {
      return end + (multi_line ? 3 : 1) - at;
    }
    ++end;
  }
  return end - at;
}
}  // namespace

std::optional<std::size_t> DeepNestingLine(std::string_view toml, std::size_t max_depth) {
  std::vector<Open> open;
  std::size_t line = 1;
  std::size_t key_dots = 0;
  bool in_key = true;  // where a key may stand: a line's start, a header, after { or an inline table's comma
  bool line_start = true;
  for (std::size_t at = 0; at < toml.size();) {
    const char c = toml[at];
    if (c == '"' || c == '\'') {
      at += StringLength(toml, at, line);
      line_start = false;
      continue;
    }
    if (c == '#') {
      while (at < toml.size() && toml[at] != '\n') ++at;
      continue;
    }
    if (c == '\n') {
      ++line;
      if (!open.empty() && open.back() == Open::Header) open.clear();
      if (open.empty()) in_key = true;
      key_dots = 0;
      line_start = true;
      ++at;
      continue;
    }
    if (c == '[' && line_start && open.empty()) {
      open.push_back(Open::Header);
      in_key = true;
    } else if (c == '[' && !in_key) {
      open.push_back(Open::Array);
    } else if (c == '{' && !in_key) {
      open.push_back(Open::InlineTable);
      in_key = true;
      key_dots = 0;
    } else if ((c == ']' || c == '}') && !open.empty()) {
      if (open.back() != Open::Header) {
        open.pop_back();
        in_key = false;  // what follows a closed value is a comma or the line's end
      }
    } else if (c == '.' && in_key) {
      ++key_dots;
    } else if (c == '=' && in_key) {
      in_key = false;
      key_dots = 0;
    } else if (c == ',' && !open.empty() && open.back() == Open::InlineTable) {
      in_key = true;
      key_dots = 0;
    }
    if (c != ' ' && c != '\t' && c != '\r') line_start = false;
    if (open.size() + key_dots > max_depth) return line;
    ++at;
  }
  return std::nullopt;
}
