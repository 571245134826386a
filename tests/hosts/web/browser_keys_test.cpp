/*
 * Checks BiosKeyForBrowser, which turns a browser's key event, with its place on the keyboard, the
 * text it types and the modifiers, into a BIOS pair of scan code and character. A table drives it,
 * and the keys a DOS program could not get from the BIOS are expected to give nothing.
 */
#include "hosts/web/browser_keys.h"

#include <gtest/gtest.h>

namespace {
// `pair` is nullopt where the key must give nothing, which differs from a pair whose character is
// 0, as for arrows and Alt with a letter.
struct Case {
  const char* what;
  BrowserKey key;
  std::optional<KeyPair> pair;
};

TEST(BrowserKeys, KeysWithoutACharacterGoByPlaceAndCharactersByWhatTheLayoutTypes) {
  // A character found on the US keyboard takes the scan code it has there, wherever it was typed:
  // "a" on the French Q place gives 0x1E, and "/" from German Shift+7 gives 0x35. One that is not,
  // such as "ö", keeps the scan code of the key pressed, 0x27, with its code page 437 byte, 0x94.
  // Ctrl turns a letter into its control code, so "a" becomes 0x01.
  const Case cases[] = {
      {"arrow", {"ArrowUp", "ArrowUp"}, KeyPair{0x48, 0}},
      {"keypad off Num Lock", {"Numpad8", "ArrowUp"}, KeyPair{0x48, 0}},
      {"keypad on Num Lock", {"Numpad8", "8"}, KeyPair{0x09, '8'}},
      {"keypad Enter", {"NumpadEnter", "Enter"}, KeyPair{0x1C, 0x0D}},
      {"Ctrl+Enter", {"Enter", "Enter", false, true}, KeyPair{0x1C, 0x0A}},
      {"Shift+F1", {"F1", "F1", true}, KeyPair{0x54, 0}},
      {"Ctrl+PgDn", {"PageDown", "PageDown", false, true}, KeyPair{0x76, 0}},
      {"Esc", {"Escape", "Escape"}, KeyPair{0x01, 0x1B}},
      {"Shift+Tab", {"Tab", "Tab", true}, KeyPair{0x0F, 0}},
      {"space", {"Space", " "}, KeyPair{0x39, ' '}},
      {"US letter", {"KeyA", "a"}, KeyPair{0x1E, 'a'}},
      {"French a on the Q key", {"KeyQ", "a"}, KeyPair{0x1E, 'a'}},
      {"German z on the Y key", {"KeyY", "z"}, KeyPair{0x2C, 'z'}},
      {"Caps Lock capital, no Shift", {"KeyA", "A"}, KeyPair{0x1E, 'A'}},
      {"US Shift+2", {"Digit2", "@", true}, KeyPair{0x03, '@'}},
      {"German AltGr+Q", {"KeyQ", "@"}, KeyPair{0x03, '@'}},
      {"German Shift+7 is a slash", {"Digit7", "/", true}, KeyPair{0x35, '/'}},
      {"Ctrl+letter", {"KeyA", "a", false, true}, KeyPair{0x1E, 0x01}},
      {"Alt+letter", {"KeyX", "x", false, false, true}, KeyPair{0x2D, 0}},
      {"German umlaut", {"Semicolon", "ö"}, KeyPair{0x27, 0x94}},
      {"German sharp s", {"Minus", "ß"}, KeyPair{0x0C, 0xE1}},
      {"German Shift+3 section sign", {"Digit3", "§", true}, KeyPair{0x04, 0x15}},
      {"French e acute", {"Digit2", "é"}, KeyPair{0x03, 0x82}},
      {"no code page 437 form", {"KeyE", "€"}, std::nullopt},
      {"the house sign, code page 437's form of DEL", {"KeyH", "⌂"}, std::nullopt},
      {"Ctrl with a national character", {"Semicolon", "ö", false, true}, std::nullopt},
      {"Alt with a national character", {"Semicolon", "ö", false, false, true}, std::nullopt},
      {"a national character on a key outside the main block",
       {"IntlBackslash", "«"},
       std::nullopt},
      {"keypad 5 off Num Lock", {"Numpad5", "Clear"}, std::nullopt},
      {"a control character", {"KeyA", "\x01"}, std::nullopt},
      {"dead key", {"BracketLeft", "Dead"}, std::nullopt},
      {"modifier alone", {"ShiftLeft", "Shift"}, std::nullopt},
      {"no key value", {"KeyA", ""}, std::nullopt},
      {"two characters", {"KeyA", "ab"}, std::nullopt},
      {"BIOS gives nothing", {"ArrowUp", "ArrowUp", false, true}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BiosKeyForBrowser(c.key), c.pair) << c.what;
  }
}
}  // namespace
