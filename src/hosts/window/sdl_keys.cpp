/*
 * Translates SDL key events into the names and modifiers of the shared key table, and from there
 * into BIOS key pairs. TableKeyFor tries the tables by scancode first: fixed keys, the keypad's
 * digits, the keypad's operators. Only a key found in none of them is looked up by the character
 * its layout gives it. Num Lock, Caps Lock and Shift are resolved on the way, so the table sees
 * plain names and a final Shift state.
 */
#include "hosts/window/sdl_keys.h"

#include <array>

namespace {
// Keys named by where they sit, whatever the layout.
struct PlacedKey {
  SDL_Scancode scancode;
  std::string_view name;
};
constexpr auto kPlacedKeys = std::to_array<PlacedKey>({
    {SDL_SCANCODE_RETURN, "Enter"},     {SDL_SCANCODE_KP_ENTER, "Enter"},
    {SDL_SCANCODE_ESCAPE, "Esc"},       {SDL_SCANCODE_TAB, "Tab"},
    {SDL_SCANCODE_BACKSPACE, "Backspace"}, {SDL_SCANCODE_SPACE, "Space"},
    {SDL_SCANCODE_F1, "F1"},            {SDL_SCANCODE_F2, "F2"},
    {SDL_SCANCODE_F3, "F3"},            {SDL_SCANCODE_F4, "F4"},
    {SDL_SCANCODE_F5, "F5"},            {SDL_SCANCODE_F6, "F6"},
    {SDL_SCANCODE_F7, "F7"},            {SDL_SCANCODE_F8, "F8"},
    {SDL_SCANCODE_F9, "F9"},            {SDL_SCANCODE_F10, "F10"},
    {SDL_SCANCODE_F11, "F11"},          {SDL_SCANCODE_F12, "F12"},
    {SDL_SCANCODE_HOME, "Home"},        {SDL_SCANCODE_UP, "Up"},
    {SDL_SCANCODE_PAGEUP, "PgUp"},      {SDL_SCANCODE_LEFT, "Left"},
    {SDL_SCANCODE_RIGHT, "Right"},      {SDL_SCANCODE_END, "End"},
    {SDL_SCANCODE_DOWN, "Down"},        {SDL_SCANCODE_PAGEDOWN, "PgDn"},
    {SDL_SCANCODE_INSERT, "Ins"},       {SDL_SCANCODE_DELETE, "Del"},
    {SDL_SCANCODE_PRINTSCREEN, "PrtSc"}, {SDL_SCANCODE_PAUSE, "Break"},
});

// The keypad's keys: the digit or point with Num Lock, else the key beside it.
struct KeypadKey {
  SDL_Scancode scancode;
  std::string_view digit;
  std::string_view other;  // empty: only the digit
};
constexpr auto kKeypadKeys = std::to_array<KeypadKey>({
    {SDL_SCANCODE_KP_7, "7", "Home"}, {SDL_SCANCODE_KP_8, "8", "Up"},
    {SDL_SCANCODE_KP_9, "9", "PgUp"}, {SDL_SCANCODE_KP_4, "4", "Left"},
    {SDL_SCANCODE_KP_5, "5", ""},     {SDL_SCANCODE_KP_6, "6", "Right"},
    {SDL_SCANCODE_KP_1, "1", "End"},  {SDL_SCANCODE_KP_2, "2", "Down"},
    {SDL_SCANCODE_KP_3, "3", "PgDn"}, {SDL_SCANCODE_KP_0, "0", "Ins"},
    {SDL_SCANCODE_KP_PERIOD, ".", "Del"},
});

// The keypad's operators type their character with or without Shift: as the
// main key that types it, shifted or not.
struct KeypadCharacter {
  SDL_Scancode scancode;
  std::string_view name;
  bool shift;
};
// The star is the shifted 8 and the plus the shifted equals sign, as on a US layout; these entries
// replace the Shift state rather than add to it.
constexpr auto kKeypadCharacters = std::to_array<KeypadCharacter>({
    {SDL_SCANCODE_KP_DIVIDE, "/", false},
    {SDL_SCANCODE_KP_MINUS, "-", false},
    {SDL_SCANCODE_KP_MULTIPLY, "8", true},
    {SDL_SCANCODE_KP_PLUS, "=", true},
});

// Printable keys, named by the character they type unshifted.
constexpr std::string_view kPrintableNames = "abcdefghijklmnopqrstuvwxyz0123456789-=[];'`\\,./";

// SDL's masks cover the left and right key of each pair, so either one counts.
KeyModifiers ModifiersOf(uint16_t mod) {
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}
}  // namespace

std::optional<TableKey> TableKeyFor(const SDL_Keysym& key) {
  KeyModifiers modifiers = ModifiersOf(key.mod);
  for (const PlacedKey& placed : kPlacedKeys) {
    if (placed.scancode == key.scancode) return TableKey{placed.name, modifiers};
  }
  for (const KeypadKey& pad : kKeypadKeys) {
    if (pad.scancode != key.scancode) continue;
    // Shift turns the keypad the other way, as with the BIOS.
    const bool digits = ((key.mod & KMOD_NUM) != 0) != modifiers.shift;
    // With Num Lock off and Shift held, keypad 7 is the digit "7". Shift is then cleared, since it
    // was used up in choosing the digit and would otherwise ask for a shifted 7. The 5 has no
    // other key and gives its digit in either state.
    if (digits || pad.other.empty()) {
      modifiers.shift = false;
      return TableKey{pad.digit, modifiers};
    }
    // Shift is kept here: with Num Lock on and Shift held, keypad 7 becomes "Home" with Shift.
    return TableKey{pad.other, modifiers};
  }
  for (const KeypadCharacter& pad : kKeypadCharacters) {
    if (pad.scancode == key.scancode) {
      return TableKey{pad.name, {pad.shift, modifiers.ctrl, modifiers.alt}};
    }
  }
  // SDL gives keys without a character codes far above 0x7F, and the range check also keeps the
  // cast to char below from cutting a code down to a wrong letter. A sym of 0 passes but is not
  // found among the names.
  if (key.sym < 0 || key.sym > 0x7F) return std::nullopt;
  const size_t at = kPrintableNames.find(static_cast<char>(key.sym));
  if (at == std::string_view::npos) return std::nullopt;
  // A view into the constant string, so the name stays valid after the return.
  const std::string_view name = kPrintableNames.substr(at, 1);
  // Caps Lock flips Shift instead of setting it, and for letters only: with both on, "a" comes out
  // unshifted, while "1" keeps the Shift it was pressed with.
  if ((key.mod & KMOD_CAPS) != 0 && name[0] >= 'a' && name[0] <= 'z') modifiers.shift = !modifiers.shift;
  return TableKey{name, modifiers};
}

std::optional<KeyPair> BiosKeyFor(const SDL_Keysym& key) {
  const std::optional<TableKey> table_key = TableKeyFor(key);
  if (!table_key) return std::nullopt;
  return TranslateKey(table_key->name, table_key->modifiers);
}
