#pragma once
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "program/newsfile/article_test_data.h"
#include "hosts/scripted/dump_writer.h"

// A screen as one dump record shows it.
struct ScreenSnap {
  std::string kind;  // "snap", or "end" for the record of the run's end
  int mode = 0;
  std::string font;
  std::string pixels_sha256;  // in mode 13h
  std::array<std::string, 25> chars, attrs;  // the bytes of each row
  uint8_t Char(int column, int row) const { return static_cast<uint8_t>(chars[row - 1][column - 1]); }
  uint8_t Attr(int column, int row) const { return static_cast<uint8_t>(attrs[row - 1][column - 1]); }
  std::string Text(int column, int row, int count) const { return chars[row - 1].substr(column - 1, count); }
};

std::vector<ScreenSnap> ParseDump(const std::string& json_lines);

// The viewer on a data file of its own, driven by a key script, with the
// snapshots the script's snap steps took.
struct ViewerRun {
  ViewerRun(const std::vector<CraftedSection>& sections, std::string_view script);
  void View(uint8_t section, uint8_t item, int16_t top_line = 1);
  LoadedIssue issue;
  std::ostringstream dump;
  DumpWriter writer{dump};
  std::vector<ScreenSnap> snaps;
};

// Where the window stands: its top line, the thumb's row and the arrows'
// characters (a space where the window cannot move that way).
struct ExpectedView {
  int top_line;
  int thumb_row;
  uint8_t up, down;
};
// The window rows show lines[top_line - 1] on, blank below the last line,
// and the scroll bar and arrows stand as expected.
void ExpectWindow(const ScreenSnap& snap, const std::vector<std::string>& lines, const ExpectedView& e);

// "Title", "Subject", "Author", then "line 4" and so on: line n reads "line n".
std::string NumberedArticle(int lines);
std::string NumberedLine(int n);
