/*
 * Walks a parsed issue.toml level by level and adds a warning for each key outside the list for
 * its level. It changes nothing in the tables and reports no missing keys or wrong value types.
 */
#include "ormtool/toml_keys.h"

#include <array>
#include <string_view>

#include "ormtool/nearest_name.h"
#include "ormtool/quoted_text.h"

namespace {
constexpr auto kTopKeys = std::to_array<std::string_view>({"issue", "section"});
constexpr auto kIssueKeys = std::to_array<std::string_view>({"number"});
constexpr auto kSectionKeys = std::to_array<std::string_view>({"name", "gallery", "item"});
constexpr auto kItemKeys = std::to_array<std::string_view>({"name", "file"});

// Only the keys of this one table are compared, not those of tables inside it; WarnUnknownKeys
// makes a call for each level. The line number comes from the key's own position in the parsed
// source.
void WarnIn(const toml::table& table, std::span<const std::string_view> known, const std::string& where_name,
            const std::string& file, std::vector<std::string>& warnings) {
  for (const auto& [key, node] : table) {
    const std::string_view name = key.str();
    bool is_known = false;
    for (std::string_view k : known) is_known = is_known || k == name;
    if (is_known) continue;
    const std::string_view nearest = NearestName(name, known);
    warnings.push_back(file + ":" + std::to_string(key.source().begin.line) + ": the key " +
                       QuotedText(std::string(name)) + " in " + where_name + " is not one pack reads" +
                       (nearest.empty() ? "; it is ignored" : "; did you mean \"" + std::string(nearest) + "\"?"));
  }
}

// A missing node, a value that is no array and elements that are no tables are passed over without
// a warning, so a caller need not test for them first.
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
  // as_table gives null when the key is missing or holds something else, and then there is nothing
  // to look through.
  if (const toml::table* issue = table["issue"].as_table()) WarnIn(*issue, kIssueKeys, "[issue]", file, warnings);
  ForEachTable(table.get("section"), [&](const toml::table& section) {
    WarnIn(section, kSectionKeys, "[[section]]", file, warnings);
    ForEachTable(section.get("item"), [&](const toml::table& item) {
      WarnIn(item, kItemKeys, "[[section.item]]", file, warnings);
    });
  });
}
