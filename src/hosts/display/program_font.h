#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

class Machine;

// The font the program installs, and the Unicode character each of its
// glyphs shows: handed to the hosts, so a dump can tell it from the
// adapter's and a terminal can show its shapes. Both point at the
// program's carried data, which lasts as long as the process.
struct ProgramFont {
  const std::array<uint8_t, 4096>* glyphs;
  const std::array<char32_t, 256>* unicode;
};

// "program", "builtin" or "other": what the adapter's font memory holds.
std::string FontName(const std::optional<ProgramFont>& font, const Machine& machine);
// The shape of each glyph of the font the adapter holds now: the program's
// font's own, else code page 437's.
const std::array<char32_t, 256>& FontUnicode(const std::optional<ProgramFont>& font, const Machine& machine);
