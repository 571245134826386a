#include <algorithm>

#include "formats/issue_refusal.h"
#include "newsfile/data_file_format.h"
#include "ormtool/check_findings.h"
#include "ormtool/cp437_text.h"

namespace {
constexpr std::size_t kMenuLines = kMenuListLines;
constexpr std::size_t kMenuLineChars = kMenuListLineChars;
constexpr const char* kEndLine = "\\\\";

std::string Utf8(const std::string& cp437) { return "\"" + Cp437ToUtf8(cp437) + "\""; }

void CheckSectionName(std::size_t number, const IndexSection& section, std::vector<Finding>& findings) {
  const std::string& name = section.name.text;
  const std::size_t at = section.name.offset;
  const std::string where = DescribeSection(number, section);
  if (name.empty()) {
    findings.push_back({at, where, "the name is empty: the menu leaves it out, and the section's items join the "
                                   "section before"});
  } else if (name[0] != '\\') {
    findings.push_back({at, where, number == 1 ? "the name does not begin with a backslash, so the menu does "
                                                 "not start"
                                               : "the name does not begin with a backslash: the menu takes it for "
                                                 "an item of the section before"});
  } else if (name == kEndLine) {
    findings.push_back({at, where, "the name is the menu's end mark: the menu ends here"});
  } else if (name.size() > kMenuLineChars) {
    findings.push_back({at, where, "the name has " + std::to_string(name.size()) + " characters; the menu keeps " +
                                       std::to_string(kMenuLineChars) + " (the bar shows 29 after the backslash)"});
  }
}

void CheckItemName(const KeptItem& item, std::vector<Finding>& findings) {
  const std::string& name = item.item_record->name.text;
  const std::size_t at = item.item_record->name.offset;
  if (name.empty()) {
    findings.push_back({at, DescribeItem(item), "the name is empty: the menu leaves it out, and every later item "
                                                "of the section opens the article before its own"});
  } else if (name[0] == '\\') {
    findings.push_back({at, DescribeItem(item), "the name begins with a backslash: the menu makes it a section, "
                                                "and the items after it open the wrong articles"});
  } else if (name.size() > kMenuLineChars) {
    findings.push_back({at, DescribeItem(item), "the name has " + std::to_string(name.size()) +
                                                    " characters; the menu shows " + std::to_string(kMenuLineChars)});
  }
}

void CheckItemCount(std::size_t number, const IndexSection& section, std::vector<Finding>& findings) {
  const std::size_t at = section.record_offset + kNameFieldBytes;
  const std::string where = DescribeSection(number, section);
  if (section.item_count < 0) {
    findings.push_back({at, where, "the item count reads as " + std::to_string(section.item_count) +
                                       ": the section has no items, and choosing it returns to the menu at once"});
  } else if (section.item_count == 0) {
    findings.push_back({at, where, "the section has no items: choosing it returns to the menu at once"});
  } else if (static_cast<std::size_t>(section.item_count) > kIndexItems) {
    findings.push_back({at, where, "the section has " + std::to_string(section.item_count) +
                                       " items; the reader's tables keep 20 and the menu takes 10"});
  }
}
}  // namespace

std::string DescribeSection(std::size_t number, const IndexSection& section) {
  std::string name = section.name.text;
  if (!name.empty() && name[0] == '\\') name.erase(0, 1);
  return "section " + std::to_string(number) + " " + Utf8(name);
}

std::string DescribeItem(const KeptItem& item) {
  return DescribeSection(item.section, *item.section_record) + ", item " + std::to_string(item.item) + " " +
         Utf8(item.item_record->name.text);
}

void FindIndexProblems(std::string_view file, const DataFileIndex& index, std::vector<KeptItem>& kept,
                       std::vector<Finding>& findings) {
  if (index.section_count > kIndexSections) {
    findings.push_back({kIndexFileOffset, "", "the index counts " + std::to_string(index.section_count) +
                                                  " sections; the reader keeps the first 10"});
  }
  std::size_t names = 0;
  bool names_full = false;
  for (std::size_t s = 1; s <= index.sections.size() && s <= kIndexSections && !names_full; ++s) {
    const IndexSection& section = index.sections[s - 1];
    if (names + 1 >= kMenuLines) {
      findings.push_back({section.record_offset, DescribeSection(s, section),
                          "the menu list is full (59 names): the reader reads no further"});
      break;
    }
    CheckSectionName(s, section, findings);
    CheckItemCount(s, section, findings);
    ++names;
    for (std::size_t k = 1; k <= section.items.size(); ++k) {
      if (k > kIndexItems) break;
      if (names + 1 >= kMenuLines) {
        findings.push_back({section.items[k - 1].record_offset, DescribeSection(s, section),
                            "the menu list is full (59 names): item " + std::to_string(k) +
                                " and those after it are not on the menu"});
        names_full = true;
        break;
      }
      KeptItem item{s, k, &section, &section.items[k - 1]};
      CheckItemName(item, findings);
      ++names;
      kept.push_back(item);
    }
  }
  if (index.cut_at) {
    const bool at_file_end = file.size() < kIndexFileOffset + kIndexBytes;
    findings.push_back({*index.cut_at, "", at_file_end ? "the index runs past the end of the file; the reader "
                                                         "stops reading it here"
                                                       : "the index runs past the 4096 bytes the reader reads of "
                                                         "it; the reader stops reading it here"});
  }
  const std::string refusal = MenuRefusal(MenuListOf(index));
  if (!refusal.empty()) {
    findings.push_back({kIndexFileOffset, "", "the menu refuses to start: \"" + refusal + "\""});
  }
}
