/*
 * Answers questions about the keyboard from one constant table, with a row for each key and a
 * column for each modifier state. Translation looks a row up by its exact name and picks one
 * column, while typed characters go the other way, from a character to a row and a Shift flag.
 * Name lookup forgives case and hands back a spelling that the exact lookup accepts, so names from
 * outside should pass through it first. The row order matters as well: it is the order in which
 * names are listed and searched.
 */
#include "hosts/input/key_table.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {
constexpr KeyPair kNone{0xFF, 0xFF};  // no real key gives this pair

// One key and its pair in each modifier state. A state that yields nothing holds kNone, which must
// not leave this file as a real pair. The name also tells the kinds of key apart: one character
// means a printable key, more means a named one.
struct KeyRow {
  std::string_view name;
  char shifted;  // the character Shift makes of a printable key, else 0
  KeyPair plain, shift, ctrl, alt;
};

constexpr KeyPair K(uint8_t scan, uint8_t ch) { return {scan, ch}; }
// Builds a letter's row from its lower case form, which must lie in 'a' to 'z'. For 'c' with scan
// code 0x2E, plain gives 'c', Shift 'C', Ctrl 'c' - 'a' + 1 = 3, and Alt character 0, all with the
// same scan code. The name is a one-character view into the string literal, which lives as long as
// the program, so views of it may be handed out freely.
constexpr KeyRow Letter(char lower, uint8_t scan) {
  return {std::string_view(&"abcdefghijklmnopqrstuvwxyz"[lower - 'a'], 1),
          static_cast<char>(lower - 'a' + 'A'),
          K(scan, static_cast<uint8_t>(lower)),
          K(scan, static_cast<uint8_t>(lower - 'a' + 'A')),
          K(scan, static_cast<uint8_t>(lower - 'a' + 1)),
          K(scan, 0)};
}
// Function keys give character 0 in each state, so the scan code alone must tell the states apart;
// hence four codes, where a letter needs one.
constexpr KeyRow Function(std::string_view name, uint8_t plain, uint8_t shift, uint8_t ctrl,
                          uint8_t alt) {
  return {name, 0, K(plain, 0), K(shift, 0), K(ctrl, 0), K(alt, 0)};
}

// Sized by its rows, so the count below is checked against them.
constexpr auto kKeyRows = std::to_array<KeyRow>({
    Letter('a', 0x1E), Letter('b', 0x30), Letter('c', 0x2E), Letter('d', 0x20),
    Letter('e', 0x12), Letter('f', 0x21), Letter('g', 0x22), Letter('h', 0x23),
    Letter('i', 0x17), Letter('j', 0x24), Letter('k', 0x25), Letter('l', 0x26),
    Letter('m', 0x32), Letter('n', 0x31), Letter('o', 0x18), Letter('p', 0x19),
    Letter('q', 0x10), Letter('r', 0x13), Letter('s', 0x1F), Letter('t', 0x14),
    Letter('u', 0x16), Letter('v', 0x2F), Letter('w', 0x11), Letter('x', 0x2D),
    Letter('y', 0x15), Letter('z', 0x2C),
    {"1", '!', K(0x02, '1'), K(0x02, '!'), kNone, K(0x78, 0)},
    {"2", '@', K(0x03, '2'), K(0x03, '@'), K(0x03, 0), K(0x79, 0)},
    {"3", '#', K(0x04, '3'), K(0x04, '#'), kNone, K(0x7A, 0)},
    {"4", '$', K(0x05, '4'), K(0x05, '$'), kNone, K(0x7B, 0)},
    {"5", '%', K(0x06, '5'), K(0x06, '%'), kNone, K(0x7C, 0)},
    {"6", '^', K(0x07, '6'), K(0x07, '^'), K(0x07, 0x1E), K(0x7D, 0)},
    {"7", '&', K(0x08, '7'), K(0x08, '&'), kNone, K(0x7E, 0)},
    {"8", '*', K(0x09, '8'), K(0x09, '*'), kNone, K(0x7F, 0)},
    {"9", '(', K(0x0A, '9'), K(0x0A, '('), kNone, K(0x80, 0)},
    {"0", ')', K(0x0B, '0'), K(0x0B, ')'), kNone, K(0x81, 0)},
    {"-", '_', K(0x0C, '-'), K(0x0C, '_'), K(0x0C, 0x1F), K(0x82, 0)},
    {"=", '+', K(0x0D, '='), K(0x0D, '+'), kNone, K(0x83, 0)},
    {"[", '{', K(0x1A, '['), K(0x1A, '{'), K(0x1A, 0x1B), kNone},
    {"]", '}', K(0x1B, ']'), K(0x1B, '}'), K(0x1B, 0x1D), kNone},
    {";", ':', K(0x27, ';'), K(0x27, ':'), kNone, kNone},
    {"'", '"', K(0x28, '\''), K(0x28, '"'), kNone, kNone},
    {"`", '~', K(0x29, '`'), K(0x29, '~'), kNone, kNone},
    {"\\", '|', K(0x2B, '\\'), K(0x2B, '|'), K(0x2B, 0x1C), kNone},
    {",", '<', K(0x33, ','), K(0x33, '<'), kNone, kNone},
    {".", '>', K(0x34, '.'), K(0x34, '>'), kNone, kNone},
    {"/", '?', K(0x35, '/'), K(0x35, '?'), kNone, kNone},
    {"Space", 0, K(0x39, ' '), K(0x39, ' '), K(0x39, ' '), K(0x39, ' ')},
    {"Enter", 0, K(0x1C, 0x0D), K(0x1C, 0x0D), K(0x1C, 0x0A), kNone},
    {"Esc", 0, K(0x01, 0x1B), K(0x01, 0x1B), K(0x01, 0x1B), kNone},
    {"Tab", 0, K(0x0F, 0x09), K(0x0F, 0), kNone, kNone},
    {"Backspace", 0, K(0x0E, 0x08), K(0x0E, 0x08), K(0x0E, 0x7F), kNone},
    Function("F1", 0x3B, 0x54, 0x5E, 0x68), Function("F2", 0x3C, 0x55, 0x5F, 0x69),
    Function("F3", 0x3D, 0x56, 0x60, 0x6A), Function("F4", 0x3E, 0x57, 0x61, 0x6B),
    Function("F5", 0x3F, 0x58, 0x62, 0x6C), Function("F6", 0x40, 0x59, 0x63, 0x6D),
    Function("F7", 0x41, 0x5A, 0x64, 0x6E), Function("F8", 0x42, 0x5B, 0x65, 0x6F),
    Function("F9", 0x43, 0x5C, 0x66, 0x70), Function("F10", 0x44, 0x5D, 0x67, 0x71),
    Function("F11", 0x85, 0x87, 0x89, 0x8B), Function("F12", 0x86, 0x88, 0x8A, 0x8C),
    {"Home", 0, K(0x47, 0), K(0x47, 0), K(0x77, 0), kNone},
    {"Up", 0, K(0x48, 0), K(0x48, 0), kNone, kNone},
    {"PgUp", 0, K(0x49, 0), K(0x49, 0), K(0x84, 0), kNone},
    {"Left", 0, K(0x4B, 0), K(0x4B, 0), K(0x73, 0), kNone},
    {"Right", 0, K(0x4D, 0), K(0x4D, 0), K(0x74, 0), kNone},
    {"End", 0, K(0x4F, 0), K(0x4F, 0), K(0x75, 0), kNone},
    {"Down", 0, K(0x50, 0), K(0x50, 0), kNone, kNone},
    {"PgDn", 0, K(0x51, 0), K(0x51, 0), K(0x76, 0), kNone},
    {"Ins", 0, K(0x52, 0), K(0x52, 0), kNone, kNone},
    {"Del", 0, K(0x53, 0), K(0x53, 0), kNone, kNone},
    {"PrtSc", 0, kNone, kNone, K(0x72, 0), kNone},
    {"Break", 0, kNone, kNone, kCtrlBreakPair, kNone},
});

// Exact match, case included: "a" is found, "A" and "enter" are not. The pointer is into the
// constant table and stays valid.
const KeyRow* FindRow(std::string_view name) {
  for (const KeyRow& row : kKeyRows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}
}  // namespace

// An unknown name and a known key without a pair both give nothing, so a caller cannot tell them
// apart here. Modifiers do not combine: Alt+Shift+a reads the Alt column and gives (0x1E, 0), the
// same as Alt+a.
std::optional<KeyPair> TranslateKey(std::string_view key_name, KeyModifiers modifiers) {
  const KeyRow* row = FindRow(key_name);
  if (row == nullptr) return std::nullopt;
  // As the BIOS does, Alt wins over Ctrl, and Ctrl over Shift.
  const KeyPair pair = modifiers.alt    ? row->alt
                       : modifiers.ctrl ? row->ctrl
                       : modifiers.shift ? row->shift
                                         : row->plain;
  // Turns the table's marker into an empty result, as for Ctrl+1.
  if (pair == kNone) return std::nullopt;
  return pair;
}

std::optional<std::string_view> KeyNamed(std::string_view name) {
  // A single character must match exactly. Letters are stored in lower case, so "A" is refused
  // here, and so is "!", which is only the shifted side of "1".
  if (name.size() == 1) {
    if (FindRow(name) == nullptr) return std::nullopt;
    // This view is the caller's own text, unlike the table's spelling returned below, so it lasts
    // only as long as that text does.
    return name;
  }
  // tolower is defined only for unsigned char values and EOF, so a negative char has to be cast
  // first.
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  for (const KeyRow& row : kKeyRows) {
    // The sizes are compared first because std::equal takes its length from the first range alone
    // and would run past a shorter row name.
    if (row.name.size() == name.size() && std::equal(name.begin(), name.end(), row.name.begin(), same)) {
      return row.name;
    }
  }
  return std::nullopt;
}

std::vector<std::string> KeyNames() {
  std::vector<std::string> names;
  for (const KeyRow& row : kKeyRows) {
    if (row.name.size() > 1) names.emplace_back(row.name);
  }
  return names;
}

// Control characters such as a newline give nothing, even though Enter and Tab have rows: only
// one-character names and shifted characters are searched.
std::optional<TypedCharacter> KeyForCharacter(char c) {
  // The space bar's row has a long name and no shifted character, so the loop would miss it.
  if (c == ' ') return TypedCharacter{"Space", false};
  for (const KeyRow& row : kKeyRows) {
    if (row.name.size() == 1 && row.name[0] == c) return TypedCharacter{row.name, false};
    // The test for 0 keeps a NUL character from matching the rows that have no shifted character;
    // otherwise it would come out as Shift+Space.
    if (row.shifted != 0 && row.shifted == c) return TypedCharacter{row.name, true};
  }
  return std::nullopt;
}
