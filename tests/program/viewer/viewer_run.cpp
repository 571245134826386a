/*
 * Turns scripted runs of the viewer into screens that tests can compare. The script's snap steps
 * write JSON records through the DumpWriter into a string stream; View runs the viewer and then
 * parses that stream into ScreenSnaps. ExpectWindow holds one such screen against the article's
 * lines, the scroll bar and the arrows.
 */
#include "program/viewer/viewer_run.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "program/viewer/article_viewer.h"

std::vector<ScreenSnap> ParseDump(const std::string& json_lines) {
  std::vector<ScreenSnap> snaps;
  for (const nlohmann::json& record : ParseDumpLines(json_lines)) {
    ScreenSnap snap;
    snap.kind = record["kind"];
    snap.mode = record["mode"];
    snap.font = record["font"];
    if (record.contains("pixels_sha256")) snap.pixels_sha256 = record["pixels_sha256"];
    for (int row = 0; row < 25; ++row) {
      snap.chars[row] = DumpRowBytes(record["chars"][row]);
      snap.attrs[row] = DumpRowBytes(record["attrs"][row]);
    }
    snaps.push_back(snap);
  }
  return snaps;
}

ViewerRun::ViewerRun(const std::vector<CraftedSection>& sections, std::string_view script)
    : issue(sections, script) {
  // The writer is declared after the issue and so is built later; it can be attached only here,
  // once both exist.
  issue.test.scripted->AttachDump(writer);
}

void ViewerRun::View(uint8_t section, uint8_t item, int16_t top_line) {
  ViewArticle(section, item, top_line);
  // The stream keeps the records of earlier calls, so snaps is rebuilt with all of them, oldest
  // first. If the viewer throws, snaps stays as it was.
  snaps = ParseDump(dump.str());
}

std::string NumberedLine(int n) {
  if (n == 1) return "Title";
  if (n == 2) return "Subject";
  if (n == 3) return "Author";
  return "line " + std::to_string(n);
}

std::string NumberedArticle(int lines) {
  std::vector<std::string> text;
  for (int n = 1; n <= lines; ++n) text.push_back(NumberedLine(n));
  return CrLines(text);
}

void ExpectWindow(const ScreenSnap& snap, const std::vector<std::string>& lines, const ExpectedView& e) {
  for (int row = 7; row <= 23; ++row) {
    const auto n = static_cast<std::size_t>(e.top_line + row - 7);
    // Text is cut at 63 and then widened to 64, so column 72 must be blank even beside a long
    // line.
    std::string line = n <= lines.size() ? lines[n - 1].substr(0, 63) : "";
    line.resize(64, ' ');
    EXPECT_EQ(snap.Text(9, row, 64), line) << "row " << row << ", top line " << e.top_line;
  }
  for (int row = 3; row <= 23; ++row) {
    EXPECT_EQ(snap.Char(79, row), 222) << "row " << row;
    EXPECT_EQ(snap.Attr(79, row), row == e.thumb_row ? 0x1F : 0x7F) << "row " << row << ", top line " << e.top_line;
  }
  EXPECT_EQ(snap.Char(80, 1), e.up) << "top line " << e.top_line;
  EXPECT_EQ(snap.Char(80, 25), e.down) << "top line " << e.top_line;
}
