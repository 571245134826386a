#include "authoring/text_wrap.h"

#include <algorithm>

std::vector<std::string> WrapLine(const std::string& line, std::size_t columns) {
  if (line.size() <= columns) return {line};
  std::size_t indent = line.find_first_not_of(' ');
  if (indent == std::string::npos || indent * 2 >= columns) indent = 0;
  std::vector<std::string> lines;
  std::string current = line.substr(0, indent);
  std::size_t at = indent;
  while (at < line.size()) {
    const std::size_t word_end = std::min(line.find(' ', at), line.size());
    std::string word = line.substr(at, word_end - at);
    at = word_end;
    while (at < line.size() && line[at] == ' ') ++at;
    if (word.empty()) continue;
    const bool current_empty = current.size() == indent;
    if (!current_empty && current.size() + 1 + word.size() > columns) {
      lines.push_back(current);
      current = std::string(indent, ' ');
    }
    // Here the line holds only its indent or has room for the word. A word
    // longer than a whole line: as much as fits, the rest on the next.
    while (indent + word.size() > columns) {
      const std::size_t fits = columns - indent;
      lines.push_back(current + word.substr(0, fits));
      word.erase(0, fits);
    }
    if (current.size() != indent) current += ' ';
    current += word;
  }
  // A line of spaces only comes back empty.
  lines.push_back(current);
  return lines;
}
