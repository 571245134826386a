#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine.h"

// The keyboard BIOS's translation of a key with Shift, Ctrl or Alt into the
// (scan code, character) pair its function 00h returns. Keys are named as in
// key scripts: "a", "5", "-", "Enter", "F1", "PgUp", "Break". A combination
// that function 00h gives nothing for has no pair.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

std::optional<KeyPair> TranslateKey(std::string_view key_name, KeyModifiers modifiers);

// The table's own spelling of a key's name given in any case ("enter",
// "PGUP"); a single character is taken as it stands, as 'a' and 'A' are
// different keys. None for a name the table does not have.
std::optional<std::string_view> KeyNamed(std::string_view name);

// The names of the keys that type no character of their own name, in the
// table's order: "Space", "Enter", ... "Break".
std::vector<std::string> KeyNames();

// A printable ASCII character as typed: the key that makes it and whether
// Shift is needed ('A' is Shift+a, '!' is Shift+1).
struct TypedCharacter {
  std::string_view key_name;
  bool shift = false;
};
std::optional<TypedCharacter> KeyForCharacter(char c);
