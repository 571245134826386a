#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine.h"

// A key script: keys, typed-ahead groups, waits, snapshots and mouse steps,
// as the scripted host plays them.
struct ScriptStep {
  enum class Kind : uint8_t { Keys, Wait, Snap, Shot, MouseMove, MouseButton, Watch };
  Kind kind = Kind::Keys;
  std::vector<KeyPair> keys;
  uint32_t wait_ms = 0;
  std::string file;
  int dx = 0, dy = 0;
  int button = 0;
  bool down = false;
};

struct ScriptParse {
  std::vector<ScriptStep> steps;
  std::string error;             // names the bad token; empty when the script is good
  std::size_t error_offset = 0;  // where in the text the bad token begins
};
// A script given on the command line is all tokens. One read from a file
// may also hold comments: a token that begins with # begins one, which runs
// to the end of its line (S-3 types a #).
enum class ScriptText : uint8_t { Tokens, WithComments };
ScriptParse ParseKeyScript(std::string_view text, bool mouse_present, ScriptText form = ScriptText::Tokens);

// The line and column (both from 1, a column counted in characters) of a
// place in a text.
struct TextPlace {
  std::size_t line = 1;
  std::size_t column = 1;
};
TextPlace PlaceInText(std::string_view text, std::size_t offset);

// A token as a message shows it: bytes outside printable ASCII as \xNN, so
// that a script cannot drive the terminal the message lands on, and cut
// after 40 bytes.
std::string ShownToken(std::string_view token);

// One key token ("A-x", "C-PgUp", "Comma", "5") as the BIOS pair it types.
std::optional<KeyPair> KeyTokenPair(std::string_view token, std::string& error);
