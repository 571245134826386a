/*
 * Turns the text of a key script into a list of steps. ParseKeyScript cuts the text at white space
 * and tries each token as a named step, then as a mouse step, and last as keys joined by commas.
 * KeyTokenPair strips the modifier prefixes from one such key, looks a single character up with
 * KeyForCharacter, and returns the pair TranslateKey gives. The first bad token stops the parse;
 * steps before it stay in the result, so a caller must test the error before using them.
 */
#include "platform/hosts/scripted/key_script.h"

#include <array>
#include <charconv>

#include "platform/hosts/key_table.h"

namespace {
// Bounds of the numbers a script may give: a move far past any screen the
// driver keeps, a wait of up to a day.
constexpr int kMaxMovePixels = 10000;
// 86,400,000, which fits in an int.
constexpr int kMaxWaitMs = 24 * 60 * 60 * 1000;
// How much of a bad token a message shows.
constexpr std::size_t kShownTokenBytes = 40;

// Takes the whole text or nothing: empty text, 12x, +5 and a number that overflows int are
// refused, as is one outside low to high, both ends included.
std::optional<int> ParseInt(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// Keeps empty parts: a,,b gives three and empty text gives one, so the result is never empty. The
// views point into the caller's text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto cut = text.find(separator);
    parts.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) return parts;
    text.remove_prefix(cut + 1);
  }
}

struct MouseButtonToken {
  std::string_view name;
  int button;
  bool down;
};
constexpr auto kMouseButtonTokens = std::to_array<MouseButtonToken>({
    {"ldown", 0, true}, {"lup", 0, false}, {"rdown", 1, true}, {"rup", 1, false}});
static_assert(kMouseButtonTokens.size() == 4);

// Gives nothing for a token that is no mouse step or is malformed: move:3,-4 gives dx 3 and dy -4,
// while move:3 has one part and fails.
std::optional<ScriptStep> ParseMouseToken(std::string_view token) {
  for (const MouseButtonToken& entry : kMouseButtonTokens) {
    if (token == entry.name) {
      ScriptStep step{ScriptStep::Kind::MouseButton};
      step.button = entry.button;
      step.down = entry.down;
      return step;
    }
  }
  if (token.starts_with("move:")) {
    const auto parts = Split(token.substr(5), ',');
    if (parts.size() != 2) return std::nullopt;
    const auto dx = ParseInt(parts[0], -kMaxMovePixels, kMaxMovePixels);
    const auto dy = ParseInt(parts[1], -kMaxMovePixels, kMaxMovePixels);
    if (!dx || !dy) return std::nullopt;
    ScriptStep step{ScriptStep::Kind::MouseMove};
    step.dx = *dx;
    step.dy = *dy;
    return step;
  }
  return std::nullopt;
}

// Looks only at the start of a move, so that move:3 is reported as a bad mouse step instead of
// being tried as a key.
bool IsMouseToken(std::string_view token) {
  if (token.starts_with("move:")) return true;
  for (const MouseButtonToken& entry : kMouseButtonTokens) {
    if (token == entry.name) return true;
  }
  return false;
}
}  // namespace

std::string ShownToken(std::string_view token) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char c : token.substr(0, kShownTokenBytes)) {
    // char may be signed; without the cast a byte above 7F could give a negative index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  if (token.size() > kShownTokenBytes) shown += "...";
  return shown;
}

std::optional<KeyPair> KeyTokenPair(std::string_view token, std::string& error) {
  const std::string original(token);
  KeyModifiers modifiers;
  // More than two characters are needed, so something is left after the prefix: C-- is Ctrl with
  // the minus character, while S- stays whole as a key name.
  while (token.size() > 2 && token[1] == '-' &&
         (token[0] == 'S' || token[0] == 'C' || token[0] == 'A')) {
    (token[0] == 'S' ? modifiers.shift : token[0] == 'C' ? modifiers.ctrl : modifiers.alt) = true;
    token.remove_prefix(2);
  }
  std::string_view key_name = token;
  // A comma separates keys, so the comma key itself has to be spelled out.
  if (token == "Comma") key_name = ",";
  if (key_name.size() == 1) {
    const auto typed = KeyForCharacter(key_name[0]);
    if (!typed) {
      error = "bad key script token '" + ShownToken(original) + "': no key types that character";
      return std::nullopt;
    }
    key_name = typed->key_name;
    // Shift counts if either the prefix or the character asks for it.
    modifiers.shift = modifiers.shift || typed->shift;
  }
  const auto pair = TranslateKey(key_name, modifiers);
  if (!pair) {
    error = "bad key script token '" + ShownToken(original) + "': the keyboard BIOS gives nothing for it";
  }
  return pair;
}

ScriptParse ParseKeyScript(std::string_view text, bool mouse_present) {
  ScriptParse result;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto start = text.find_first_not_of(" \t\r\n", at);
    if (start == std::string_view::npos) break;
    const auto end = text.find_first_of(" \t\r\n", start);
    const std::string_view token = text.substr(start, end == std::string_view::npos ? end : end - start);
    at = end == std::string_view::npos ? text.size() : end;

    if (token == "snap") {
      result.steps.push_back({ScriptStep::Kind::Snap});
    } else if (token == "watch") {
      result.steps.push_back({ScriptStep::Kind::Watch});
    } else if (token.starts_with("shot:")) {
      ScriptStep step{ScriptStep::Kind::Shot};
      step.file = std::string(token.substr(5));
      if (step.file.empty()) {
        result.error = "bad key script token 'shot:': it needs a file name";
        return result;
      }
      result.steps.push_back(step);
    } else if (token.starts_with("wait:")) {
      const auto ms = ParseInt(token.substr(5), 0, kMaxWaitMs);
      if (!ms) {
        result.error = "bad key script token '" + ShownToken(token) + "': wait needs milliseconds from 0 to " +
                       std::to_string(kMaxWaitMs);
        return result;
      }
      ScriptStep step{ScriptStep::Kind::Wait};
      step.wait_ms = static_cast<uint32_t>(*ms);
      result.steps.push_back(step);
    } else if (IsMouseToken(token)) {
      const auto step = ParseMouseToken(token);
      if (!mouse_present || !step) {
        result.error = "bad key script token '" + ShownToken(token) +
                       (mouse_present ? "': a mouse step needs move:DX,DY with DX and DY from -" +
                                            std::to_string(kMaxMovePixels) + " to " + std::to_string(kMaxMovePixels)
                                      : "': a mouse step needs --mouse");
        return result;
      }
      result.steps.push_back(*step);
    } else {
      ScriptStep step{ScriptStep::Kind::Keys};
      // Down,Down makes one step with two pairs; the same keys parted by a space make two steps.
      for (std::string_view key : Split(token, ',')) {
        const auto pair = KeyTokenPair(key, result.error);
        if (!pair) return result;
        step.keys.push_back(*pair);
      }
      result.steps.push_back(step);
    }
  }
  return result;
}
