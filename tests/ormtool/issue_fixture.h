#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.h"

// A small issue as editable sources, written into a fresh directory, with
// the issue.toml line of every section and item kept for the messages.
struct FixtureItem {
  std::string name;
  std::string file;
  std::string text;  // UTF-8, as the file holds it
};

struct FixtureSection {
  std::string name;
  std::vector<FixtureItem> items;
};

struct IssueFixture {
  IssueFixture();
  // Writes issue.toml and the texts; `toml` replaces issue.toml when not empty.
  void Write(const std::string& toml = "");

  TempDir dir;
  std::vector<FixtureSection> sections;
  std::map<std::string, int> toml_lines;  // by section or item name: the line of its [[...]]
};

// A text of the given lines, each ended by a line feed.
std::string TextOf(const std::vector<std::string>& lines);
// title, subject, author and a body line.
std::string PlainArticle(const std::string& title);
