#include "hosts/web/issue_for_page.h"

#include <cstdio>

namespace {
std::string Quoted(const std::string& utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

template <typename List, typename Each>
std::string Array(const List& list, Each each) {
  std::string out = "[";
  for (const auto& element : list) {
    if (out.size() > 1) out += ",";
    out += each(element);
  }
  return out + "]";
}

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
    return "{\"name\":" + Quoted(section.name) + ",\"items\":" + Array(section.items, [](const ItemText& item) {
      return "{\"name\":" + Quoted(item.name) + ",\"shows\":\"" + Shows(item.shows) + "\",\"picture\":" +
             Quoted(item.picture) + ",\"header\":" + Array(item.header, Quoted) + ",\"body\":" +
             Array(item.body, Quoted) + "}";
    }) + "}";
  }) + "}";
}
