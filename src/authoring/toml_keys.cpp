/*
 * Walks a parsed issue.toml level by level and warns of each key that is not in that level's list.
 * It only adds warnings; values of the wrong type are skipped here.
 */
#include "authoring/toml_keys.h"

#include <algorithm>
#include <string_view>

#include "authoring/quoted_text.h"
#include "formats/nearest_name.h"

namespace {
// These lists must agree with what LoadIssueSource looks up: a key read there but not listed here
// would be reported as ignored.
const std::vector<std::string> kTopKeys = {"issue", "section"};
const std::vector<std::string> kIssueKeys = {"number"};
const std::vector<std::string> kSectionKeys = {"name", "gallery", "item"};
const std::vector<std::string> kItemKeys = {"name", "file"};

void WarnIn(const toml::table& table, const std::vector<std::string>& known, const std::string& where_name,
            const std::string& file, std::vector<std::string>& warnings) {
  // A toml::table is ordered by key, so warnings come alphabetically within a table, not by line.
  for (const auto& [key, node] : table) {
    const std::string_view name = key.str();
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    // Compared only with the keys of the same level, so "file" is not suggested inside
    // [[section]].
    const auto nearest = formats::NearestName(name, known, formats::NameSlips::kAThird);
    warnings.push_back(file + ":" + std::to_string(key.source().begin.line) + ": the key " +
                       QuotedText(std::string(name)) + " in " + where_name + " is not one pack reads" +
                       (nearest ? "; did you mean \"" + *nearest + "\"?" : "; it is ignored"));
  }
}

// Does nothing for a null node or one that is not an array, so callers can pass the result of
// get() untested.
template <typename Each>
void ForEachTable(const toml::node* node, Each each) {
  if (const toml::array* array = node ? node->as_array() : nullptr) {
    for (const toml::node& element : *array) {
      if (const toml::table* table = element.as_table()) each(*table);
    }
  }
}
}  // namespace

void WarnUnknownKeys(const toml::table& table, const std::string& file, std::vector<std::string>& warnings) {
  WarnIn(table, kTopKeys, "the file", file, warnings);
  if (const toml::table* issue = table["issue"].as_table()) WarnIn(*issue, kIssueKeys, "[issue]", file, warnings);
  ForEachTable(table.get("section"), [&](const toml::table& section) {
    WarnIn(section, kSectionKeys, "[[section]]", file, warnings);
    ForEachTable(section.get("item"), [&](const toml::table& item) {
      WarnIn(item, kItemKeys, "[[section.item]]", file, warnings);
    });
  });
}
