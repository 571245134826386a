#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "pc/registers.h"

// How a child program's run ended.
struct ChildRunResult {
  bool finished = false;          // ended through int 20h, int 21h 4Ch or its handler
  uint8_t exit_code = 0;          // when finished
  bool stopped_by_bound = false;  // ran out of instructions
  bool faulted = false;           // a CPU exception (divide error, invalid opcode, ...)
  uint8_t fault_number = 0;       // its vector, when faulted
  bool halted = false;            // HLT: nothing would ever wake it
  uint64_t instructions = 0;      // executed
};

// Serves one software interrupt of the child: the registers come in as the
// child set them and go back as the handler leaves them (CF in Flags bit 0,
// with the other status flags). Returns true when the child has ended; the
// handler then sets exit_code.
using ChildInterruptHandler =
    std::function<bool(uint8_t number, InterruptRegisters& regs, uint8_t& exit_code)>;

// Runs the .COM program already loaded at psp_segment:0100h, its PSP at
// psp_segment:0000h, on an emulated CPU over `memory` (the machine's 1 MiB;
// addresses wrap at its end). The child starts with CS = DS = ES = SS =
// psp_segment, SP = FFFEh and a zero word on the stack, so a near RET reaches
// the PSP's int 20h. int 20h and int 21h AH=4Ch (exit code AL) end it here;
// every other `int n` goes to the handler. The child has no I/O ports: IN
// reads all ones and OUT is dropped. After max_instructions it is stopped.
// An exception thrown by the handler leaves through this call.
ChildRunResult RunChildCpu(std::span<uint8_t> memory, uint16_t psp_segment,
                           const ChildInterruptHandler& handler, uint64_t max_instructions);
