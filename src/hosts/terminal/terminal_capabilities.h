#pragma once
#include <optional>
#include <string>

#include "hosts/terminal/input_parser.h"
#include "hosts/terminal/terminal_colour.h"
#include "hosts/terminal/terminal_picture.h"

// What the environment says about the terminal.
struct TerminalEnvironment {
  std::string term;          // TERM
  std::string colorterm;     // COLORTERM
  std::string term_program;  // TERM_PROGRAM
  std::string lc_terminal;   // LC_TERMINAL
  bool inside_tmux = false;  // TMUX is set
};
TerminalEnvironment EnvironmentOfProcess();

// What the host may use: from the environment first, then from the
// terminal's answers to the queries sent at start.
struct TerminalCapabilities {
  ColourDepth depth = ColourDepth::Ansi16;
  bool synchronized_output = false;
  bool left_right_margins = false;  // DECLRMM: scroll regions narrower than the screen
  // Erased and scrolled-in cells take the current background (all but GNU
  // screen, whose default leaves them in the terminal's own).
  bool background_erase = true;
  bool sixel = false;
  bool kitty_graphics = false;
  bool iterm2_images = false;
  bool answers_queries = false;  // it answered the device-attributes query
  // The cursor style (DECSCUSR) the terminal reported: only then does the
  // host change it, as it can give it back.
  std::optional<int> cursor_style;
};
TerminalCapabilities CapabilitiesFromEnvironment(const TerminalEnvironment& environment);

// The queries: the graphics protocol (where it cannot show as text),
// synchronized output, left and right margins, the cursor style, and last
// the device attributes, which every terminal answers, so its answer ends
// the others.
std::string CapabilityQueries(const TerminalEnvironment& environment);

// Takes in one answer; true when it changed what the host may use.
bool TakeReply(TerminalCapabilities& capabilities, const TerminalReply& reply);

PictureProtocol BestPictureProtocol(const TerminalCapabilities& capabilities);
