/*
 * Runs the article viewer on a crafted issue and turns the dump it leaves, one JSON record per
 * line, into snapshots that tests can compare. The machine writes through the run's own writer
 * into its string stream, which View parses afterwards.
 */
#include "viewer/viewer_run.h"

#include <nlohmann/json.hpp>

#include "viewer/article_viewer.h"

namespace {
std::string FromHex(const std::string& hex) {
  std::string bytes;
  // Two digits make a byte, so "4142" gives "AB"; an odd last digit is dropped.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}
}  // namespace

std::vector<Snapshot> ParseDump(const std::string& json_lines) {
  std::vector<Snapshot> snaps;
  std::istringstream in(json_lines);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json record = nlohmann::json::parse(line);
    Snapshot snap;
    snap.mode = record["mode"];
    for (int row = 0; row < 25; ++row) {
      snap.chars[row] = FromHex(record["chars"][row]);
      snap.attrs[row] = FromHex(record["attrs"][row]);
    }
    snaps.push_back(snap);
  }
  return snaps;
}

ViewerRun::ViewerRun(const std::vector<CraftedSection>& sections, std::string_view script)
    : issue(sections, script) {
  // The machine keeps a pointer into this object, so a ViewerRun must stay where it was built.
  issue.test.machine.dump = &writer;
}

void ViewerRun::View(uint8_t section, uint8_t item) {
  ViewArticle(section, item);
  // The stream is not cleared between calls, so after a second View the snapshots of the first
  // still come first.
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
