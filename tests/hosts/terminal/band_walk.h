#pragma once
#include <functional>
#include <string>
#include <vector>

// A walk through every section of the sample issue, every article scrolled
// to its end and both pictures, on a terminal of fewer than 25 rows: each
// text screen must show as a band of the headless host's screen at the same
// moment, holding the menu's highlighted entry (where its spinners turn) and
// every row of an article's text window.
struct WalkStep {
  const char* script;  // the key in a key script
  const char* tmux;    // in tmux send-keys
  const char* x;       // in xdotool key
  enum class Shows { Menu, Article, Picture } shows;
};
std::vector<WalkStep> SampleIssueWalk();

struct BandWalkTerminal {
  int rows = 24;
  std::function<void(const WalkStep&)> type;
  std::function<std::vector<std::string>()> text;  // the rows the terminal shows, UTF-8
};

// Walks the reader running in the terminal on the sample issue in
// `directory` (from its title picture, faded in), with gtest expectations
// at every step.
void ExpectEveryScreenShowsWhatMatters(const std::string& directory, const BandWalkTerminal& terminal);
