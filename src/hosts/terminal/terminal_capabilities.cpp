#include "hosts/terminal/terminal_capabilities.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "hosts/terminal/terminal_sequences.h"

namespace {
constexpr int kSynchronizedOutputMode = 2026;
constexpr int kLeftRightMarginMode = 69;
constexpr int kSixelAttribute = 4;
constexpr int kFirstFeatureClass = 62;
// Mode report states: 1 set, 2 reset, 3 permanently set; 0 and 4 mean the
// terminal does not have the mode.
constexpr int kModeSet = 1, kModeReset = 2, kModePermanentlySet = 3;

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool InsideScreen(const TerminalEnvironment& environment) {
  return !environment.inside_tmux && environment.term.starts_with("screen");
}

// Where an APC string would not reach a terminal that could answer it: the
// Linux console prints it as text, and tmux and screen take it for a
// window title.
bool GraphicsQueryUnwelcome(const TerminalEnvironment& environment) {
  const std::string_view term = environment.term;
  return term == "linux" || environment.inside_tmux || InsideScreen(environment) ||
         term.starts_with("tmux");
}
}  // namespace

TerminalEnvironment EnvironmentOfProcess() {
  TerminalEnvironment environment;
  environment.term = Variable("TERM");
  environment.colorterm = Variable("COLORTERM");
  environment.term_program = Variable("TERM_PROGRAM");
  environment.lc_terminal = Variable("LC_TERMINAL");
  environment.inside_tmux = std::getenv("TMUX") != nullptr;
  return environment;
}

TerminalCapabilities CapabilitiesFromEnvironment(const TerminalEnvironment& environment) {
  TerminalCapabilities capabilities;
  capabilities.depth = DetectColourDepth(environment.colorterm, environment.term);
  // GNU screen hands COLORTERM on from the terminal outside it but shows
  // no 24-bit colour itself: it takes the parameters for others.
  if (InsideScreen(environment) && capabilities.depth == ColourDepth::Direct24) {
    capabilities.depth = ColourDepth::Indexed256;
  }
  capabilities.background_erase = !InsideScreen(environment);
  // iTerm2's protocol has no query; the terminals that have it say so.
  capabilities.iterm2_images = !environment.inside_tmux &&
                               (environment.term_program == "iTerm.app" ||
                                environment.term_program == "WezTerm" ||
                                environment.lc_terminal == "iTerm2");
  return capabilities;
}

std::string CapabilityQueries(const TerminalEnvironment& environment) {
  using namespace sequence;
  std::string queries;
  if (!GraphicsQueryUnwelcome(environment)) queries += kKittyGraphicsQuery;
  queries += kSynchronizedModeQuery;
  queries += kLeftRightMarginModeQuery;
  // The Linux console takes no DCS string: it would print this one.
  if (environment.term != "linux") queries += kCursorStyleQuery;
  queries += kDeviceAttributesQuery;
  return queries;
}

bool TakeReply(TerminalCapabilities& capabilities, const TerminalReply& reply) {
  const TerminalCapabilities before = capabilities;
  switch (reply.kind) {
    case TerminalReply::Kind::DeviceAttributes:
      capabilities.answers_queries = true;
      // The first parameter is the terminal's class; from the VT220's (62)
      // on, the rest are its features.
      capabilities.sixel = reply.values.size() > 1 && reply.values[0] >= kFirstFeatureClass &&
                           std::find(reply.values.begin() + 1, reply.values.end(),
                                     kSixelAttribute) != reply.values.end();
      break;
    case TerminalReply::Kind::ModeReport: {
      if (reply.values.size() != 2) break;
      const int state = reply.values[1];
      const bool has = state == kModeSet || state == kModeReset || state == kModePermanentlySet;
      if (reply.values[0] == kSynchronizedOutputMode) capabilities.synchronized_output = has;
      if (reply.values[0] == kLeftRightMarginMode) capabilities.left_right_margins = has;
      break;
    }
    case TerminalReply::Kind::GraphicsReply:
      capabilities.kitty_graphics = !reply.values.empty() && reply.values[0] == 1;
      break;
    case TerminalReply::Kind::CursorStyle:
      if (!reply.values.empty()) capabilities.cursor_style = reply.values[0];
      break;
  }
  return before.synchronized_output != capabilities.synchronized_output ||
         before.left_right_margins != capabilities.left_right_margins ||
         before.sixel != capabilities.sixel ||
         before.kitty_graphics != capabilities.kitty_graphics ||
         before.answers_queries != capabilities.answers_queries ||
         before.cursor_style != capabilities.cursor_style;
}

PictureProtocol BestPictureProtocol(const TerminalCapabilities& capabilities) {
  if (capabilities.kitty_graphics) return PictureProtocol::Kitty;
  if (capabilities.iterm2_images) return PictureProtocol::Iterm2;
  if (capabilities.sixel) return PictureProtocol::Sixel;
  return PictureProtocol::Blocks;
}
