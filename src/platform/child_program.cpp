#include "platform/child_program.h"

#include "platform/dos_errors.h"

// Stand-in until the 8086 CPU for child programs lands: no program starts.
void ExecuteChildProgram(Machine&, InterruptRegisters& regs) {
  regs.AX = kDosFileNotFound;
  regs.Flags |= kCarryFlag;
}

void ParseFcbName(Machine&, InterruptRegisters& regs) { SetLow(regs.AX, 0); }
