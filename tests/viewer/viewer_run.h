#pragma once
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "newsfile/article_test_data.h"
#include "platform/hosts/dump.h"

// A screen as one dump record shows it.
struct Snapshot {
  int mode = 0;
  std::array<std::string, 25> chars, attrs;  // the bytes of each row
  uint8_t Char(int column, int row) const { return static_cast<uint8_t>(chars[row - 1][column - 1]); }
  uint8_t Attr(int column, int row) const { return static_cast<uint8_t>(attrs[row - 1][column - 1]); }
  std::string Text(int column, int row, int count) const { return chars[row - 1].substr(column - 1, count); }
};

std::vector<Snapshot> ParseDump(const std::string& json_lines);

// The viewer on a data file of its own, driven by a key script, with the
// snapshots the script's snap steps took.
struct ViewerRun {
  ViewerRun(const std::vector<CraftedSection>& sections, std::string_view script);
  void View(uint8_t section, uint8_t item);
  LoadedIssue issue;
  std::ostringstream dump;
  DumpWriter writer{dump};
  std::vector<Snapshot> snaps;
};

// "Title", "Subject", "Author", then "line 4" and so on: line n reads "line n".
std::string NumberedArticle(int lines);
std::string NumberedLine(int n);
