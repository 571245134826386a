#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "hosts/display/program_font.h"
#include "pc/program_exit.h"

class Machine;

// Snapshots of the machine as JSON lines: what a test reads back of a run.
class DumpWriter {
 public:
  explicit DumpWriter(std::ostream& out, std::optional<ProgramFont> font = std::nullopt)
      : out_(out), font_(font) {}
  void WriteSnapshot(const Machine& machine);
  void WriteEnd(const Machine& machine, const ProgramExit& end);

 private:
  void WriteRecord(const Machine& machine, const ProgramExit* end);
  std::ostream& out_;
  std::optional<ProgramFont> font_;
};
