/*
 * Parses a key script into steps, and a single key token into the pair the keyboard BIOS gives.
 * ParseKeyScript cuts the text at white space, tries the word steps, then the mouse steps, and
 * hands whatever is left to KeyTokenPair, one key at a time. The first bad token ends the parse
 * with a message and its byte offset, while the steps read before it stay in the result; so a
 * caller must look at the error before using the steps. PlaceInText turns such an offset into a
 * line and column.
 */
#include "hosts/scripted/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "formats/nearest_name.h"
#include "hosts/input/key_table.h"

namespace {
// Bounds of the numbers a script may give: a move far past any screen the
// driver keeps, a wait of up to a day.
constexpr int kMaxMovePixels = 10000;
// 86,400,000, which still fits a 32-bit int.
constexpr int kMaxWaitMs = 24 * 60 * 60 * 1000;
// How much of a bad token a message shows.
constexpr std::size_t kShownTokenBytes = 40;

// Both bounds are included and the whole text must be used up. Empty text fails, and so does "+5",
// as from_chars takes a minus sign but no plus.
std::optional<int> ParseInt(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// Empty parts are kept: "a,,b" gives three and empty text gives one. The parts are views into
// `text`, which ParseKeyScript relies on to find a bad key's offset.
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

// Gives none both for a token that is no mouse step and for a malformed move. "move:5,-3" gives dx
// 5 and dy -3; "move:5" has one part and is refused.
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

// Characters a script names in words, as they would end or split a token.
struct CharacterName {
  std::string_view name;
  std::string_view character;
};
constexpr auto kCharacterNames = std::to_array<CharacterName>({{"Comma", ","}});
static_assert(kCharacterNames.size() == 1);

// The casts matter: std::tolower is undefined for a negative char, which a byte above 0x7F may be.
bool SameFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<std::string_view> NamedCharacter(std::string_view token) {
  for (const CharacterName& entry : kCharacterNames) {
    if (SameFolded(token, entry.name)) return entry.character;
  }
  return std::nullopt;
}

// A name that is no key's: the message lists the names a script knows, and
// offers the nearest one.
std::string UnknownKeyName(const std::string& token, std::string_view name) {
  std::vector<std::string> names = KeyNames();
  for (const CharacterName& entry : kCharacterNames) names.emplace_back(entry.name);
  std::string message = "bad key script token '" + ShownToken(token) + "': no key is named '" + ShownToken(name) + "'";
  std::vector<std::string> words = names;
  // The step words join the candidates for a suggestion but not the list of keys. A mistyped step
  // ends up here, because ParseKeyScript takes any token it does not know for keys.
  for (const std::string_view word : {"snap", "ldown", "lup", "rdown", "rup"}) words.emplace_back(word);
  if (const auto near = formats::NearestName(name, words, formats::NameSlips::kOneOrTwo)) {
    message += " (did you mean " + *near + "?)";
  }
  return message + "; the keys are " + formats::ListedNames(names, " and ") +
         ", and any one printable character, each in any case after S-, C- or A-";
}

bool IsMouseToken(std::string_view token) {
  // The prefix alone decides, so a malformed move gets the message about mouse steps and not the
  // one about unknown keys.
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
  // The limit counts bytes of the token, not of the result: a byte such as 0x1B is shown as four
  // characters, so 40 bytes may grow to 160 before the dots.
  for (const char c : token.substr(0, kShownTokenBytes)) {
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

// Strips the modifier prefixes, finds the key by name or by the character it types, and has
// TranslateKey make the pair. On failure it returns none and sets `error`; on success `error` is
// left as it was.
std::optional<KeyPair> KeyTokenPair(std::string_view token, std::string& error) {
  const std::string original(token);
  KeyModifiers modifiers;
  const auto folded = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  // Prefixes may come in any order and case. Something must remain after each, so "C--" is Ctrl
  // with the minus character, while "S-" is not taken as a prefix at all.
  while (token.size() > 2 && token[1] == '-' &&
         (folded(token[0]) == 'S' || folded(token[0]) == 'C' || folded(token[0]) == 'A')) {
    const char which = folded(token[0]);
    (which == 'S' ? modifiers.shift : which == 'C' ? modifiers.ctrl : modifiers.alt) = true;
    token.remove_prefix(2);
  }
  std::optional<std::string_view> key_name;
  // A key's own name comes first, and only then a character named in words. "Comma" becomes ",",
  // which goes on as a single character; a bare comma could not get here from a script, where it
  // separates keys.
  const std::string_view name = KeyNamed(token) ? token : NamedCharacter(token).value_or(token);
  if (name.size() == 1) {
    const auto typed = KeyForCharacter(name[0]);
    if (!typed) {
      error = "bad key script token '" + ShownToken(original) + "': no key types that character";
      return std::nullopt;
    }
    key_name = typed->key_name;
    // Shift is set when either the prefix or the character asks for it, so a character that needs
    // Shift works without S-.
    modifiers.shift = modifiers.shift || typed->shift;
  } else {
    key_name = KeyNamed(name);
  }
  if (!key_name) {
    // The message shows the whole token as written, but looks for a near name with the prefixes
    // already off.
    error = UnknownKeyName(original, token);
    return std::nullopt;
  }
  // A key that exists may still have no pair under these modifiers, which is an error of its own.
  const auto pair = TranslateKey(*key_name, modifiers);
  if (!pair) {
    error = "bad key script token '" + ShownToken(original) + "': the keyboard BIOS gives nothing for it";
  }
  return pair;
}

// The offset counts bytes and the column counts characters: a two-byte UTF-8 letter moves the
// column by one. A tab also counts as one.
TextPlace PlaceInText(std::string_view text, std::size_t offset) {
  TextPlace place;
  for (const char c : text.substr(0, offset)) {
    if (c == '\n') {
      ++place.line;
      place.column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // not inside a UTF-8 character
      ++place.column;
    }
  }
  return place;
}

ScriptParse ParseKeyScript(std::string_view text, bool mouse_present, ScriptText form) {
  ScriptParse result;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto start = text.find_first_not_of(" \t\r\n", at);
    if (start == std::string_view::npos) break;
    // A comment starts only where a token could: in "a#b" the mark is part of the token.
    if (form == ScriptText::WithComments && text[start] == '#') {
      // With no newline left, find gives npos, and the minimum brings it back to the end of the
      // text.
      at = std::min(text.find('\n', start), text.size());
      continue;
    }
    const auto end = text.find_first_of(" \t\r\n", start);
    const std::string_view token = text.substr(start, end == std::string_view::npos ? end : end - start);
    at = end == std::string_view::npos ? text.size() : end;
    // Set before the token is read, so each error return below already points at its start.
    result.error_offset = start;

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
      // Zero is a valid wait; a negative number or trailing letters are not.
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
      // Without a mouse even a well-formed step is refused, and the message then asks for --mouse.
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
      // Keys joined by commas make one step: "Right,Down" is a single step of two pairs, "Right
      // Down" two steps of one.
      for (std::string_view key : Split(token, ',')) {
        const auto pair = KeyTokenPair(key, result.error);
        if (!pair) {
          // The key is a view into the script, so the pointer difference is its byte offset: in
          // "Right,Foo" the second key is at 6, not at the token's 0.
          result.error_offset = static_cast<std::size_t>(key.data() - text.data());
          return result;
        }
        step.keys.push_back(*pair);
      }
      result.steps.push_back(step);
    }
  }
  // It still holds the last token's start, which means nothing once the parse has succeeded.
  result.error_offset = 0;
  return result;
}
