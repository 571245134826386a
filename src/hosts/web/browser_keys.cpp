#include "hosts/web/browser_keys.h"

#include <array>
#include <cstddef>

#include "formats/cp437.h"
#include "hosts/input/key_table.h"

namespace {
struct NamedKey {
  std::string_view browser;  // KeyboardEvent.code, or .key on the keypad
  std::string_view name;     // in the shared key table
};

// Keys that type no character, by KeyboardEvent.code. Off Num Lock the
// keypad's .key names the same keys (ArrowUp for Numpad8).
constexpr auto kPlacedKeys = std::to_array<NamedKey>({
    {"Enter", "Enter"},   {"NumpadEnter", "Enter"}, {"Escape", "Esc"},
    {"Tab", "Tab"},       {"Backspace", "Backspace"},
    {"F1", "F1"},         {"F2", "F2"},           {"F3", "F3"},   {"F4", "F4"},
    {"F5", "F5"},         {"F6", "F6"},           {"F7", "F7"},   {"F8", "F8"},
    {"F9", "F9"},         {"F10", "F10"},         {"F11", "F11"}, {"F12", "F12"},
    {"Home", "Home"},     {"ArrowUp", "Up"},      {"PageUp", "PgUp"},
    {"ArrowLeft", "Left"}, {"ArrowRight", "Right"}, {"End", "End"},
    {"ArrowDown", "Down"}, {"PageDown", "PgDn"},   {"Insert", "Ins"},
    {"Delete", "Del"},    {"PrintScreen", "PrtSc"}, {"Pause", "Break"},
});
static_assert(kPlacedKeys.size() == 29);

// The main block's keys by position, for the scan code of a character that
// the US layout has no key for.
constexpr auto kTypingKeys = std::to_array<NamedKey>({
    {"KeyA", "a"}, {"KeyB", "b"}, {"KeyC", "c"}, {"KeyD", "d"}, {"KeyE", "e"},
    {"KeyF", "f"}, {"KeyG", "g"}, {"KeyH", "h"}, {"KeyI", "i"}, {"KeyJ", "j"},
    {"KeyK", "k"}, {"KeyL", "l"}, {"KeyM", "m"}, {"KeyN", "n"}, {"KeyO", "o"},
    {"KeyP", "p"}, {"KeyQ", "q"}, {"KeyR", "r"}, {"KeyS", "s"}, {"KeyT", "t"},
    {"KeyU", "u"}, {"KeyV", "v"}, {"KeyW", "w"}, {"KeyX", "x"}, {"KeyY", "y"},
    {"KeyZ", "z"}, {"Digit1", "1"}, {"Digit2", "2"}, {"Digit3", "3"},
    {"Digit4", "4"}, {"Digit5", "5"}, {"Digit6", "6"}, {"Digit7", "7"},
    {"Digit8", "8"}, {"Digit9", "9"}, {"Digit0", "0"}, {"Minus", "-"},
    {"Equal", "="}, {"BracketLeft", "["}, {"BracketRight", "]"},
    {"Semicolon", ";"}, {"Quote", "'"}, {"Backquote", "`"}, {"Backslash", "\\"},
    {"Comma", ","}, {"Period", "."}, {"Slash", "/"}, {"Space", "Space"},
});
static_assert(kTypingKeys.size() == 48);

std::optional<std::string_view> Find(std::span<const NamedKey> table, std::string_view browser) {
  for (const NamedKey& entry : table) {
    if (entry.browser == browser) return entry.name;
  }
  return std::nullopt;
}

// Codes below 20h count too: national keyboards type § (15h) and ¶ (14h).
std::optional<uint8_t> Cp437Of(char32_t c) {
  for (std::size_t i = 1; i < kCp437Unicode.size(); ++i) {
    if (kCp437Unicode[i] == c && i != 0x7F) return static_cast<uint8_t>(i);
  }
  return std::nullopt;
}
}  // namespace

std::optional<KeyPair> BiosKeyForBrowser(const BrowserKey& key) {
  const KeyModifiers modifiers{key.shift, key.ctrl, key.alt};
  if (const auto name = Find(kPlacedKeys, key.code)) return TranslateKey(*name, modifiers);
  std::size_t at = 0;
  const std::optional<char32_t> typed =
      key.key.empty() ? std::nullopt : DecodeUtf8(key.key, at);
  if (!typed || at != key.key.size()) {
    if (key.code.starts_with("Numpad")) {
      if (const auto name = Find(kPlacedKeys, key.key)) return TranslateKey(*name, modifiers);
    }
    return std::nullopt;  // a key of its own (Shift, CapsLock, AudioVolumeUp)
  }
  if (*typed < 0x80) {
    const std::optional<TypedCharacter> maker = KeyForCharacter(static_cast<char>(*typed));
    if (!maker) return std::nullopt;
    // The character says whether Shift made it, whatever the layout needed.
    return TranslateKey(maker->key_name, {maker->shift, key.ctrl, key.alt});
  }
  // A character of the person's layout that the US one lacks (ä, é, §): the
  // BIOS of a national keyboard gives it with the scan code of its key.
  const std::optional<uint8_t> character = Cp437Of(*typed);
  const std::optional<std::string_view> position = Find(kTypingKeys, key.code);
  if (!character || !position || key.ctrl || key.alt) return std::nullopt;
  const std::optional<KeyPair> placed = TranslateKey(*position, {});
  if (!placed) return std::nullopt;
  return KeyPair{placed->scan, *character};
}
