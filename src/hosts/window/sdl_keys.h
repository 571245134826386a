#pragma once
#include <SDL.h>

#include <optional>
#include <string_view>

#include "hosts/input/key_table.h"
#include "pc/machine.h"

// A key the window received, in the terms of the shared BIOS key table: the
// key's name there and the Shift, Ctrl and Alt it was pressed with. Printable
// keys follow the desktop's keyboard layout (the key that types 'z' is "z"),
// the others their position. Caps Lock turns letters to capitals and Num Lock
// the keypad to digits, as the keyboard BIOS does.
struct TableKey {
  std::string_view name;
  KeyModifiers modifiers;
  bool operator==(const TableKey& other) const {
    return name == other.name && modifiers.shift == other.modifiers.shift &&
           modifiers.ctrl == other.modifiers.ctrl && modifiers.alt == other.modifiers.alt;
  }
};
std::optional<TableKey> TableKeyFor(const SDL_Keysym& key);

// The (scan code, character) pair the program reads for a key press; none for
// keys the keyboard BIOS gives nothing for.
std::optional<KeyPair> BiosKeyFor(const SDL_Keysym& key);
