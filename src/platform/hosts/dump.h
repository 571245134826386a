#pragma once
#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "platform/machine.h"
#include "platform/program_exit.h"

// Snapshots of the machine as JSON lines: what a test reads back of a run.
class DumpWriter {
 public:
  explicit DumpWriter(std::ostream& out) : out_(out) {}
  void WriteSnapshot(const Machine& machine);
  void WriteEnd(const Machine& machine, const ProgramExit& end);

 private:
  std::ostream& out_;
};

std::string SnapshotJson(const Machine& machine, const ProgramExit* end);

// The program's own font, so that a dump can tell it from the adapter's.
void RememberProgramFont(std::span<const uint8_t, 4096> font);
// "program", "builtin" or "other": what the adapter's font memory holds.
std::string FontName(const Machine& machine);
// The Unicode shapes of the program's font, for hosts that show characters.
void RememberProgramFontUnicode(std::span<const char32_t, 256> shapes);
// The shape of each glyph of the font the adapter holds now: the program's
// font's own, else code page 437's.
const std::array<char32_t, 256>& FontUnicode(const Machine& machine);

// The text screen as lines of UTF-8, rows 1 to the last non-blank row.
std::string FinalScreenText(const Machine& machine);
