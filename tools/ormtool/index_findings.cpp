/*
 * Checks the index of a data file as the reader takes it in, and the menu that comes of it.
 * FindIndexProblems gets the menu from MenuOfIndex, goes through the sections it read and hands
 * them and their kept items to small checks that append findings. Clashes of hot letters show only
 * in a whole list of names, so entries are gathered first and compared afterwards, once for the
 * items of each section and once for the menu bar.
 */
#include <algorithm>

#include "authoring/character_faults.h"
#include "authoring/cp437_text.h"
#include "authoring/hot_letters.h"
#include "formats/data_file_format.h"
#include "formats/spinner_glyphs.h"
#include "ormtool/check_findings.h"

namespace {
constexpr std::size_t kMenuLineChars = 30;
constexpr const char* kEndLine = "\\\\";

std::string Utf8(const std::string& cp437) { return "\"" + Cp437ToUtf8(cp437) + "\""; }

// Stops at the first such code, so a name gets at most one of these findings. It is placed at the
// start of the name, not at the character.
void CheckSpinnerCodes(const IndexName& name, const std::string& where, std::vector<Finding>& findings) {
  for (std::size_t i = 0; i < name.text.size(); ++i) {
    const auto code = static_cast<unsigned char>(name.text[i]);
    if (!IsSpinnerCode(code)) continue;
    findings.push_back({name.offset, where, "the name has code " + std::to_string(code) + " ('" +
                                                Cp437ToUtf8(name.text.substr(i, 1)) +
                                                "'), which the reader's font draws as a spinner dot"});
    return;
  }
}

// A name cut to what the menu keeps of it, with the offset and description a finding about it
// needs.
struct MenuEntry {
  std::string name;
  std::size_t offset;
  std::string where;
};

void WarnTakenHotLetters(const std::vector<MenuEntry>& entries, std::vector<Finding>& findings) {
  // Runs parallel to `entries`, so the index HotLetterTakenBy returns fits both lists.
  std::vector<std::string> names;
  for (const MenuEntry& entry : entries) names.push_back(entry.name);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const auto taken_by = HotLetterTakenBy(names, k);
    if (!taken_by) continue;
    // HotLetterOf has a value here, because HotLetterTakenBy returns nothing for a name without a
    // hot letter. The last field marks the finding as a warning, which by itself fails the check
    // only under the strict option.
    findings.push_back({entries[k].offset, entries[k].where,
                        std::string("the hot letter ") + *HotLetterOf(names[k]) + " is taken first by " +
                            Utf8(names[*taken_by]) + ": the letter never picks this one",
                        true});
  }
}

void CheckSectionName(std::size_t number, const IndexSection& section, std::vector<Finding>& findings) {
  const std::string& name = section.name.text;
  const std::size_t at = section.name.offset;
  const std::string where = DescribeSection(number, section);
  // The branches exclude each other, so a name gets one of these findings at most. The end mark is
  // two backslashes and passes the test for a leading one, so it needs a branch of its own.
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
    // The 30 characters include the backslash: a backslash and 30 letters make 31, and the last
    // letter is lost.
    findings.push_back({at, where, "the name has " + std::to_string(name.size()) + " characters; the menu keeps " +
                                       std::to_string(kMenuLineChars) + " (the bar shows 29 after the backslash)"});
  }
}

void CheckItemName(const KeptItem& item, std::vector<Finding>& findings) {
  const std::string& name = item.item_record->name.text;
  const std::size_t at = item.item_record->name.offset;
  if (name.empty()) {
    // With items A, an empty name and C, the menu lists A and C; C then stands in second place and
    // opens the second article instead of the third.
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
  // In a section record the item count follows the name field.
  const std::size_t at = section.record_offset + kNameFieldBytes;
  const std::string where = DescribeSection(number, section);
  // Negative counts have to be caught first: the cast to std::size_t in the last test would turn
  // them into huge numbers, reported as too many items.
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
  // Takes off the one backslash that marks a section, so "\Reader" is described as "Reader".
  if (!name.empty() && name[0] == '\\') name.erase(0, 1);
  return "section " + std::to_string(number) + " " + Utf8(name);
}

std::string DescribeItem(const KeptItem& item) {
  // The item's name is shown whole, so a backslash that does not belong there stays visible in the
  // message.
  return DescribeSection(item.section, *item.section_record) + ", item " + std::to_string(item.item) + " " +
         Utf8(item.item_record->name.text);
}

std::string FindIndexProblems(std::string_view file, const DataFileIndex& index, std::vector<KeptItem>& kept,
                       std::vector<Finding>& findings) {
  if (index.section_count > kIndexSections) {
    findings.push_back({kIndexFileOffset, "", "the index counts " + std::to_string(index.section_count) +
                                                  " sections; the reader keeps the first 10"});
  }
  const ReaderMenu menu = MenuOfIndex(index);
  // Replaces whatever the caller's list held before.
  kept = menu.kept;
  std::vector<MenuEntry> bar;
  // Section numbers in findings count from 1, while index.sections counts from 0. Sections the
  // reader did not get to are left out.
  for (std::size_t s = 1; s <= menu.sections_read; ++s) {
    const IndexSection& section = index.sections[s - 1];
    CheckSectionName(s, section, findings);
    CheckSpinnerCodes(section.name, DescribeSection(s, section), findings);
    CheckItemCount(s, section, findings);
    // Cut to 30 characters before hot letters are compared, so a letter further along in the name
    // plays no part. The backslash stays on.
    bar.push_back({section.name.text.substr(0, kMenuLineChars), section.name.offset, DescribeSection(s, section)});
    std::vector<MenuEntry> list;
    for (const KeptItem& item : kept) {
      if (item.section != s) continue;
      CheckItemName(item, findings);
      CheckSpinnerCodes(item.item_record->name, DescribeItem(item), findings);
      list.push_back({item.item_record->name.text.substr(0, kMenuLineChars), item.item_record->name.offset,
                      DescribeItem(item)});
    }
    WarnTakenHotLetters(list, findings);
  }
  if (menu.full_at) {
    const IndexSection& section = index.sections[menu.full_at->section - 1];
    // Item 0 means that the section's own name no longer fitted. Otherwise it is the number, from
    // 1, of the first item left out: 4 leads to items[3].
    if (menu.full_at->item == 0) {
      findings.push_back({section.record_offset, DescribeSection(menu.full_at->section, section),
                          "the menu list is full (59 names): the reader reads no further"});
    } else {
      findings.push_back({section.items[menu.full_at->item - 1].record_offset,
                          DescribeSection(menu.full_at->section, section),
                          "the menu list is full (59 names): item " + std::to_string(menu.full_at->item) +
                              " and those after it are not on the menu"});
    }
  }
  if (index.cut_at) {
    // Two limits can stop the index. If the file has fewer than kIndexBytes bytes from
    // kIndexFileOffset on, its end came first; otherwise the reader's own limit did.
    const bool at_file_end = file.size() < kIndexFileOffset + kIndexBytes;
    findings.push_back({*index.cut_at, "", at_file_end ? "the index runs past the end of the file; the reader "
                                                         "stops reading it here"
                                                       : "the index runs past the 4096 bytes the reader reads of "
                                                         "it; the reader stops reading it here"});
  }
  // Has to wait for the loop to end, because the bar is complete only after the last section.
  WarnTakenHotLetters(bar, findings);
  const std::string refusal = MenuRefusal(menu.lines);
  if (!refusal.empty()) {
    findings.push_back({kIndexFileOffset, "", "the menu refuses to start: \"" + refusal + "\""});
  }
  return refusal;
}
