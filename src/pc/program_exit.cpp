/*
 * Ends a run by throwing ProgramExit, so the stack unwinds and destructors run; a runtime error
 * first prints its message through DOS.
 */
#include "pc/program_exit.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/memory_map.h"
#include "pc/program_unit.h"

namespace {
// DOS console output: function 40h on the standard output handle.
void DosConsoleWrite(std::string_view text) {
  // Function 40h takes its text at DS:DX, so the host string must first lie in the emulated
  // memory.
  CopyToMemory({kRuntimeErrorText.segment, kRuntimeErrorText.offset},
               std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  InterruptRegisters regs;
  regs.AX = 0x4000;
  regs.BX = 1;
  regs.CX = static_cast<uint16_t>(text.size());
  regs.DS = kRuntimeErrorText.segment;
  regs.DX = kRuntimeErrorText.offset;
  CallInterrupt(0x21, regs);
}
}  // namespace

void HaltProgram(uint8_t code) { throw ProgramExit{code, EndReason::Exit}; }

void RuntimeErrorExit(uint16_t code, CallSite where) {
  std::array<char, kRuntimeErrorText.bytes> message{};
  std::snprintf(message.data(), message.size(), "Runtime error %03u at %04X:%04X.\r\n",
                static_cast<unsigned>(code), ProgramUnitOf(where.file),
                static_cast<unsigned>(where.line & 0xFFFF));
  DosConsoleWrite(message.data());
  // The message shows the full code, the exit code just its low byte: 259 prints as 259 and exits
  // with 3.
  throw ProgramExit{code & 0xFF, EndReason::RuntimeError};
}
