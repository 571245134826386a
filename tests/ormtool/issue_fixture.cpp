/*
 * Writes an issue of two sections, or what a test has made of it, as issue.toml and one text per
 * item. Changes to `sections` must come before Write, which also counts the line of each table; of
 * two equal names the later one's line is kept.
 */
#include "ormtool/issue_fixture.h"

#include <filesystem>

std::string TextOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string PlainArticle(const std::string& title) {
  return TextOf({title, "A subject", "An author", "", "The body."});
}

IssueFixture::IssueFixture() {
  sections = {{"One", {{"First", "one/first.txt", PlainArticle("First")}}},
              {"Two", {{"Second", "two/second.txt", PlainArticle("Second")}}}};
}

void IssueFixture::Write(const std::string& toml) {
  std::string text = "[issue]\nnumber = 9\n";
  int line = 3;
  toml_lines.clear();
  for (const FixtureSection& section : sections) {
    text += "\n[[section]]\nname = \"" + section.name + "\"\n";
    toml_lines[section.name] = line + 1;
    line += 3;
    for (const FixtureItem& item : section.items) {
      text += "[[section.item]]\nname = \"" + item.name + "\"\nfile = \"" + item.file + "\"\n";
      toml_lines[item.name] = line;
      line += 3;
      std::filesystem::create_directories((std::filesystem::path(dir.path()) / item.file).parent_path());
      dir.Write(item.file, item.text);
    }
  }
  dir.Write("issue.toml", toml.empty() ? text : toml);
}
