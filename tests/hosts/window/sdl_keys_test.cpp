/*
 * Feeds hand-made SDL key symbols, with no window or event loop, to the two functions that
 * interpret a key press. BiosKeyFor turns a key into the scan code and character the program
 * reads, or into nothing, and HotkeyFor picks out the combinations the window acts on itself. The
 * tables overlap on purpose: Alt+Enter has no BIOS pair but is a hotkey, while Ctrl+Print Screen
 * has a pair and is no hotkey. A change to one mapping should be checked against the other.
 */
#include "hosts/window/sdl_keys.h"

#include <gtest/gtest.h>

#include "hosts/window/window_hotkeys.h"

namespace {

// The scancode names the key's position and sym what the layout types there, so the two can
// disagree, as in the case of z where y is. The braces zero the remaining field.
SDL_Keysym Key(SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = sym;
  key.mod = mod;
  return key;
}

// An empty pair means that the key gives the program nothing.
struct KeyCase {
  const char* what;
  SDL_Keysym key;
  std::optional<KeyPair> pair;
};

// What the keyboard BIOS's function 00h returns for these keys on a PC.
TEST(SdlKeys, KeysBecomeTheBiosPairs) {
  // Ctrl keeps a letter's scan code and the low five bits of its character: 'a' is 0x61 and gives
  // 0x01, '[' is 0x5B and gives 0x1B. Alt gives character 0, and for some keys another scan code,
  // such as 0x80 for 9. Caps Lock and Shift cancel out on letters, and Caps Lock leaves digits
  // alone. Keypad 8 is the Up arrow, 0x48, until Num Lock or Shift makes it the digit, which then
  // has the scan code of the main row's 8, 0x09. A typed z gets the US Z key's 0x2C although it
  // was pressed at Y's position.
  const KeyCase cases[] = {
      {"a", Key(SDL_SCANCODE_A, SDLK_a), KeyPair{0x1E, 'a'}},
      {"Shift+a", Key(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), KeyPair{0x1E, 'A'}},
      {"Ctrl+a", Key(SDL_SCANCODE_A, SDLK_a, KMOD_RCTRL), KeyPair{0x1E, 0x01}},
      {"Alt+x", Key(SDL_SCANCODE_X, SDLK_x, KMOD_LALT), KeyPair{0x2D, 0x00}},
      {"Alt+9", Key(SDL_SCANCODE_9, SDLK_9, KMOD_LALT), KeyPair{0x80, 0x00}},
      {"Shift+1", Key(SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT), KeyPair{0x02, '!'}},
      {"Ctrl+[", Key(SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_LCTRL), KeyPair{0x1A, 0x1B}},
      {"\\", Key(SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH), KeyPair{0x2B, '\\'}},
      {"Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN), KeyPair{0x1C, 0x0D}},
      {"Ctrl+Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL), KeyPair{0x1C, 0x0A}},
      {"keypad Enter", Key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), KeyPair{0x1C, 0x0D}},
      {"Esc", Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), KeyPair{0x01, 0x1B}},
      {"Shift+Tab", Key(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), KeyPair{0x0F, 0x00}},
      {"Space", Key(SDL_SCANCODE_SPACE, SDLK_SPACE), KeyPair{0x39, ' '}},
      {"Backspace", Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), KeyPair{0x0E, 0x08}},
      {"F1", Key(SDL_SCANCODE_F1, SDLK_F1), KeyPair{0x3B, 0x00}},
      {"Alt+F10", Key(SDL_SCANCODE_F10, SDLK_F10, KMOD_RALT), KeyPair{0x71, 0x00}},
      {"F12", Key(SDL_SCANCODE_F12, SDLK_F12), KeyPair{0x86, 0x00}},
      {"Up", Key(SDL_SCANCODE_UP, SDLK_UP), KeyPair{0x48, 0x00}},
      {"Ctrl+PgUp", Key(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL), KeyPair{0x84, 0x00}},
      {"PgDn", Key(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), KeyPair{0x51, 0x00}},
      {"Home", Key(SDL_SCANCODE_HOME, SDLK_HOME), KeyPair{0x47, 0x00}},
      {"Del", Key(SDL_SCANCODE_DELETE, SDLK_DELETE), KeyPair{0x53, 0x00}},
      {"Ctrl+Pause is Ctrl+Break", Key(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), kCtrlBreakPair},
      {"Ctrl+Print Screen", Key(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LCTRL),
       KeyPair{0x72, 0x00}},
      {"Caps Lock a", Key(SDL_SCANCODE_A, SDLK_a, KMOD_CAPS), KeyPair{0x1E, 'A'}},
      {"Caps Lock Shift+a", Key(SDL_SCANCODE_A, SDLK_a, KMOD_CAPS | KMOD_LSHIFT), KeyPair{0x1E, 'a'}},
      {"Caps Lock 1", Key(SDL_SCANCODE_1, SDLK_1, KMOD_CAPS), KeyPair{0x02, '1'}},
      {"keypad 8, Num Lock", Key(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), KeyPair{0x09, '8'}},
      {"keypad 8", Key(SDL_SCANCODE_KP_8, SDLK_KP_8), KeyPair{0x48, 0x00}},
      {"Shift+keypad 8", Key(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_LSHIFT), KeyPair{0x09, '8'}},
      {"keypad 3", Key(SDL_SCANCODE_KP_3, SDLK_KP_3), KeyPair{0x51, 0x00}},
      // The keypad's 5 has no other key beside it: its digit either way.
      {"keypad 5", Key(SDL_SCANCODE_KP_5, SDLK_KP_5), KeyPair{0x06, '5'}},
      {"keypad 5, Num Lock", Key(SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM), KeyPair{0x06, '5'}},
      {"keypad *", Key(SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY), KeyPair{0x09, '*'}},
      {"keypad -", Key(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, KMOD_LSHIFT), KeyPair{0x0C, '-'}},
      // A layout other than the US one: the key typing 'z' gives z.
      {"z where y is", Key(SDL_SCANCODE_Y, SDLK_z), KeyPair{0x2C, 'z'}},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(BiosKeyFor(c.key), c.pair) << c.what;
}

TEST(SdlKeys, KeysTheBiosGivesNothingForAreDropped) {
  // The two odd key codes catch a cut to eight bits before the range check: 0x161 and -0x9F both
  // have the low byte 0x61, which is 'a'. Alt+Enter belongs here because the window uses it, and
  // Ctrl+1 and Alt+Up because a modifier can leave a key that otherwise has a pair with none.
  const KeyCase cases[] = {
      {"Pause", Key(SDL_SCANCODE_PAUSE, SDLK_PAUSE), std::nullopt},
      {"Alt+Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), std::nullopt},
      {"Ctrl+1", Key(SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL), std::nullopt},
      {"Alt+Up", Key(SDL_SCANCODE_UP, SDLK_UP, KMOD_LALT), std::nullopt},
      {"Left Shift alone", Key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), std::nullopt},
      {"Scroll Lock", Key(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK), std::nullopt},
      {"a letter outside ASCII", Key(SDL_SCANCODE_APOSTROPHE, 0xE4), std::nullopt},
      // Codes whose low byte is a letter's are no letters.
      {"a key code past ASCII", Key(SDL_SCANCODE_UNKNOWN, 0x161), std::nullopt},
      {"a negative key code", Key(SDL_SCANCODE_UNKNOWN, -0x9F), std::nullopt},
      // The key beside left Shift on many layouts types a character no US key does.
      {"<", Key(SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS), std::nullopt},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(BiosKeyFor(c.key), c.pair) << c.what;
}

TEST(WindowHotkeys, TheWindowKeepsAltEnterPrintScreenCtrlF5AndCtrlAltG) {
  struct Case {
    const char* what;
    SDL_Keysym key;
    Hotkey hotkey;
  };
  // Left and right modifiers count alike, but the set held matters. F5 needs Ctrl alone, so adding
  // Alt or Shift makes it no hotkey. G, C and A need Ctrl and Alt together, which leaves Ctrl+C,
  // Alt+A and the like to the program. Print Screen works with or without Shift but not with Ctrl,
  // which has a BIOS pair of its own, 0x72, in the first table.
  const Case cases[] = {
      {"Alt+Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), Hotkey::ToggleFullscreen},
      {"Alt+keypad Enter", Key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT),
       Hotkey::ToggleFullscreen},
      {"Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN), Hotkey::None},
      {"Print Screen", Key(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN), Hotkey::Screenshot},
      {"Shift+Print Screen", Key(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LSHIFT),
       Hotkey::Screenshot},
      {"Ctrl+Print Screen", Key(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LCTRL), Hotkey::None},
      {"Ctrl+F5", Key(SDL_SCANCODE_F5, SDLK_F5, KMOD_RCTRL), Hotkey::Screenshot},
      {"F5", Key(SDL_SCANCODE_F5, SDLK_F5), Hotkey::None},
      {"Ctrl+Alt+F5", Key(SDL_SCANCODE_F5, SDLK_F5, KMOD_LCTRL | KMOD_LALT), Hotkey::None},
      {"Ctrl+Shift+F5", Key(SDL_SCANCODE_F5, SDLK_F5, KMOD_LCTRL | KMOD_LSHIFT), Hotkey::None},
      {"Ctrl+Alt+G", Key(SDL_SCANCODE_G, SDLK_g, KMOD_LCTRL | KMOD_LALT), Hotkey::TogglePointerGrab},
      {"Alt+G", Key(SDL_SCANCODE_G, SDLK_g, KMOD_LALT), Hotkey::None},
      {"Ctrl+G", Key(SDL_SCANCODE_G, SDLK_g, KMOD_LCTRL), Hotkey::None},
      {"Ctrl+Alt+C", Key(SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL | KMOD_LALT), Hotkey::CopyScreen},
      {"Ctrl+C", Key(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), Hotkey::None},
      {"Alt+C", Key(SDL_SCANCODE_C, SDLK_c, KMOD_LALT), Hotkey::None},
      {"Ctrl+Alt+A", Key(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL | KMOD_RALT), Hotkey::CopyArticle},
      {"Alt+A", Key(SDL_SCANCODE_A, SDLK_a, KMOD_LALT), Hotkey::None},
      {"Ctrl+A", Key(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL), Hotkey::None},
  };
  // The rows expecting None matter as much as the others: a hotkey matched too widely would take a
  // key away from the program.
  for (const Case& c : cases) EXPECT_EQ(HotkeyFor(c.key), c.hotkey) << c.what;
}

}  // namespace
