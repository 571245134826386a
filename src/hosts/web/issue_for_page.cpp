/*
 * Writes the issue as one JSON string, by nested calls of Array for sections, items and lines.
 * Names and texts go through JsonString.
 */
#include "hosts/web/issue_for_page.h"

#include "formats/json_string.h"

namespace {
// `each` must return finished JSON. Past the opening bracket a comma comes first, so an empty list
// gives [] and two elements [a,b].
template <typename List, typename Each>
std::string Array(const List& list, Each each) {
  std::string out = "[";
  for (const auto& element : list) {
    if (out.size() > 1) out += ",";
    out += each(element);
  }
  return out + "]";
}

// These words go between quotes unescaped, so they must hold no character that JSON escapes.
const char* Shows(ItemText::Shows shows) {
  switch (shows) {
    case ItemText::Shows::Picture: return "picture";
    case ItemText::Shows::Nothing: return "nothing";
    case ItemText::Shows::Article: break;
  }
  return "article";
}
}  // namespace

std::string IssueJson(const IssueText& issue) {
  return "{\"sections\":" + Array(issue.sections, [](const SectionText& section) {
    return "{\"name\":" + formats::JsonString(section.name) + ",\"items\":" + Array(section.items, [](const ItemText& item) {
      return "{\"name\":" + formats::JsonString(item.name) + ",\"shows\":\"" + Shows(item.shows) + "\",\"picture\":" +
             formats::JsonString(item.picture) + ",\"header\":" + Array(item.header, formats::JsonString) + ",\"body\":" +
             Array(item.body, formats::JsonString) + "}";
    }) + "}";
  }) + "}";
}
