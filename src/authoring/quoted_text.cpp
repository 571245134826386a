#include "authoring/quoted_text.h"

std::string QuotedText(const std::string& utf8, std::size_t max_characters) {
  std::size_t characters = 0;
  std::size_t cut = utf8.size();  // where the character that leaves room for the ellipsis starts
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    if ((static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) continue;
    if (++characters == max_characters) cut = at;
    if (characters > max_characters) return "\"" + utf8.substr(0, cut) + "\u2026\"";
  }
  return "\"" + utf8 + "\"";
}
