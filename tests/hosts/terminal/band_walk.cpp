#include "hosts/terminal/band_walk.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <thread>

#include "hosts/terminal/dump_screen.h"
#include "hosts/terminal/reader_runs.h"
#include "program/resources/text_font.h"
#include "support/dump_reader.h"

namespace {
// A glyph of the menu's spinner, in the program's font.
bool SpinnerGlyph(char32_t shown) {
  constexpr int kFirstSpinnerCode = 150, kLastSpinnerCode = 163;
  for (int code = kFirstSpinnerCode; code <= kLastSpinnerCode; ++code) {
    if (TextFontUnicode[code] == shown) return true;
  }
  return false;
}

// The band of the 80x25 screen's rows a pane of fewer rows shows, as its
// first row: where every cell that does not change with time matches. A
// spinner left behind by the highlight (the program leaves one unless the
// key comes just after a turn) shows in whatever phase it had then, or not
// at all: the real clock and the virtual one choose that apart.
std::optional<int> BandShown(const std::vector<std::string>& pane, int pane_rows, const nlohmann::json& snapshot,
                             const std::vector<std::u32string>& animated) {
  const std::vector<std::u32string> want = ShownRows(snapshot);
  const auto same_cell = [](char32_t have, char32_t wanted) {
    const auto spinner_or_blank = [](char32_t c) { return c == U' ' || SpinnerGlyph(c); };
    return have == wanted || ((SpinnerGlyph(have) || SpinnerGlyph(wanted)) && spinner_or_blank(have) &&
                              spinner_or_blank(wanted));
  };
  for (int first = 0; first + pane_rows <= 25; ++first) {
    bool same = true;
    for (int row = 0; row < pane_rows && same; ++row) {
      std::u32string have = row < static_cast<int>(pane.size()) ? DecodeUtf8(pane[row]) : U"";
      have.resize(80, U' ');
      for (int column = 0; column < 80 && same; ++column) {
        same = animated[first + row][column] != U' ' || same_cell(have[column], want[first + row][column]);
      }
    }
    if (same) return first;
  }
  return std::nullopt;
}

bool WaitUntil(const std::function<bool()>& condition, int timeout_ms) {
  for (int waited = 0; waited < timeout_ms; waited += 20) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}
}  // namespace

std::vector<WalkStep> SampleIssueWalk() {
  using Shows = WalkStep::Shows;
  // Items per section of the sample issue; the fifth is the gallery.
  constexpr std::array<int, 6> kItems = {2, 5, 3, 3, 2, 5};
  constexpr int kGallery = 4;
  std::vector<WalkStep> walk = {{"Enter", "Enter", "Return", Shows::Menu}};
  for (int section = 0; section < static_cast<int>(kItems.size()); ++section) {
    if (section > 0) walk.push_back({"Right", "Right", "Right", Shows::Menu});
    for (int item = 0; item < kItems[section]; ++item) {
      if (item > 0) walk.push_back({"Down", "Down", "Down", Shows::Menu});
      if (section == kGallery) {
        walk.push_back({"Enter", "Enter", "Return", Shows::Picture});
        walk.push_back({"Space", "Space", "space", Shows::Menu});
      } else {
        walk.push_back({"Enter", "Enter", "Return", Shows::Article});
        walk.push_back({"End", "End", "End", Shows::Article});
        walk.push_back({"Esc", "Escape", "Escape", Shows::Menu});
      }
    }
  }
  return walk;
}

void ExpectEveryScreenShowsWhatMatters(const std::string& directory, const BandWalkTerminal& terminal) {
  constexpr int kArticleFirstRow = 6, kArticleLastRow = 22;  // the viewer's text window
  std::string keys_so_far = "wait:300";
  for (const WalkStep& step : SampleIssueWalk()) {
    terminal.type(step);
    keys_so_far += " " + std::string(step.script);
    const std::string dump = directory + "/walk.json";
    RunHeadless(directory, keys_so_far + " wait:100 snap wait:237 snap", dump, {"--mouse"});
    const auto snapshots = ReadDump(dump);
    ASSERT_GE(snapshots.size(), 3u) << keys_so_far;
    const nlohmann::json& snapshot = snapshots[snapshots.size() - 3];
    if (step.shows == WalkStep::Shows::Picture) {
      ASSERT_EQ(snapshot["mode"], 19) << keys_so_far;
      // The next key is taken once the picture is up.
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      continue;
    }
    ASSERT_EQ(snapshot["mode"], 3) << keys_so_far;
    const auto animated = AnimatedCells(snapshot, snapshots[snapshots.size() - 2]);
    std::optional<int> first;
    std::vector<std::string> shown;
    EXPECT_TRUE(WaitUntil(
        [&] {
          shown = terminal.text();
          return (first = BandShown(shown, terminal.rows, snapshot, animated)).has_value();
        },
        5000))
        << "after " << keys_so_far << ":\n" << Joined(shown);
    if (!first) return;
    const int last = *first + terminal.rows - 1;
    if (step.shows == WalkStep::Shows::Article) {
      EXPECT_LE(*first, kArticleFirstRow) << keys_so_far;
      EXPECT_GE(last, kArticleLastRow) << keys_so_far;
      continue;
    }
    // The highlighted entry is where the spinners turn.
    int spinner_rows = 0;
    for (int row = 0; row < 25; ++row) {
      if (animated[row].find(U'x') == std::u32string::npos) continue;
      ++spinner_rows;
      EXPECT_TRUE(row >= *first && row <= last) << "row " << row << " after " << keys_so_far;
    }
    EXPECT_GT(spinner_rows, 0) << keys_so_far;
  }
}
