#include "pc/child_cpu.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "pc/machine.h"

// Last: its short macros (u8, R_AX, ...) must not reach any other header.
#include <x86emu.h>

namespace {

constexpr uint32_t kAddressMask = kMemoryBytes - 1;
constexpr uint16_t kComEntryOffset = 0x0100;
constexpr uint16_t kInitialStackOffset = 0xFFFE;
constexpr uint32_t kInitialFlags = F_ALWAYS_ON | F_IF;
// What a service hands back in the flags word; trace, interrupt and direction
// stay as the child had them, as they do across a real IRET-returning handler.
constexpr uint32_t kStatusFlags = F_CF | F_PF | F_AF | F_ZF | F_SF | F_OF;
constexpr uint8_t kTerminateInterrupt = 0x20;
constexpr uint8_t kDosInterrupt = 0x21;
constexpr uint8_t kDosExit = 0x4C;

struct EmulatorDeleter {
  void operator()(x86emu_t* emu) const { x86emu_done(emu); }
};

struct ChildRun {
  std::span<uint8_t> memory;
  const ChildInterruptHandler& handler;
  ChildRunResult result;
  std::exception_ptr failure;
};

ChildRun& RunOf(x86emu_t* emu) { return *static_cast<ChildRun*>(emu->_private); }

unsigned AccessBytes(unsigned type) {
  switch (type & 0xFF) {
    case X86EMU_MEMIO_16: return 2;
    case X86EMU_MEMIO_32: return 4;
    default: return 1;
  }
}

// Every memory access and port access of the child comes through here.
unsigned OnAccess(x86emu_t* emu, uint32_t address, uint32_t* value, unsigned type) {
  const unsigned bytes = AccessBytes(type);
  std::span<uint8_t> memory = RunOf(emu).memory;
  switch (type & ~0xFFu) {
    case X86EMU_MEMIO_I:
      *value = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
      return 0;
    case X86EMU_MEMIO_O:
      return 0;
    case X86EMU_MEMIO_W:
      for (unsigned i = 0; i < bytes; ++i) {
        memory[(address + i) & kAddressMask] = static_cast<uint8_t>(*value >> (8 * i));
      }
      return 0;
    default: {  // data read or instruction fetch
      uint32_t read = 0;
      for (unsigned i = 0; i < bytes; ++i) {
        read |= static_cast<uint32_t>(memory[(address + i) & kAddressMask]) << (8 * i);
      }
      *value = read;
      return 0;
    }
  }
}

InterruptRegisters ReadRegisters(const x86emu_t& emu) {
  const x86emu_regs_t& cpu = emu.x86;
  InterruptRegisters regs;
  regs.AX = cpu.R_AX;
  regs.BX = cpu.R_BX;
  regs.CX = cpu.R_CX;
  regs.DX = cpu.R_DX;
  regs.BP = cpu.R_BP;
  regs.SI = cpu.R_SI;
  regs.DI = cpu.R_DI;
  regs.DS = cpu.R_DS;
  regs.ES = cpu.R_ES;
  regs.Flags = static_cast<uint16_t>(cpu.R_FLG);
  return regs;
}

void WriteRegisters(x86emu_t& emu, const InterruptRegisters& regs) {
  x86emu_regs_t& cpu = emu.x86;
  cpu.R_AX = regs.AX;
  cpu.R_BX = regs.BX;
  cpu.R_CX = regs.CX;
  cpu.R_DX = regs.DX;
  cpu.R_BP = regs.BP;
  cpu.R_SI = regs.SI;
  cpu.R_DI = regs.DI;
  x86emu_set_seg_register(&emu, cpu.R_DS_SEL, regs.DS);
  x86emu_set_seg_register(&emu, cpu.R_ES_SEL, regs.ES);
  cpu.R_FLG = (cpu.R_FLG & ~kStatusFlags) | (regs.Flags & kStatusFlags);
}

void Finish(x86emu_t* emu, uint8_t exit_code) {
  ChildRunResult& result = RunOf(emu).result;
  result.finished = true;
  result.exit_code = exit_code;
  x86emu_stop(emu);
}

// Returning 1 tells the emulator the interrupt is served: the child's own
// vector table is never used.
int OnInterrupt(x86emu_t* emu, uint8_t number, unsigned type) {
  ChildRun& run = RunOf(emu);
  // A CPU exception comes as a fault, or as a restartable soft interrupt
  // (the divide error); only a plain soft interrupt is the child's `int n`.
  if (type != INTR_TYPE_SOFT) {
    run.result.faulted = true;
    run.result.fault_number = number;
    x86emu_stop(emu);
    return 1;
  }
  if (number == kTerminateInterrupt) {
    Finish(emu, 0);
    return 1;
  }
  if (number == kDosInterrupt && emu->x86.R_AH == kDosExit) {
    Finish(emu, emu->x86.R_AL);
    return 1;
  }
  InterruptRegisters regs = ReadRegisters(*emu);
  uint8_t exit_code = 0;
  bool ended = false;
  try {
    ended = run.handler(number, regs, exit_code);
  } catch (...) {
    // Unwinding through the emulator's C code is not safe: carry it out.
    run.failure = std::current_exception();
    x86emu_stop(emu);
    return 1;
  }
  WriteRegisters(*emu, regs);
  if (ended) Finish(emu, exit_code);
  return 1;
}

}  // namespace

ChildRunResult RunChildCpu(std::span<uint8_t> memory, uint16_t psp_segment,
                           const ChildInterruptHandler& handler, uint64_t max_instructions) {
  if (memory.size() != kMemoryBytes) {
    throw std::invalid_argument("RunChildCpu needs the whole 1 MiB of memory");
  }
  ChildRun run{memory, handler, {}, {}};
  if (max_instructions == 0) {
    run.result.stopped_by_bound = true;
    return run.result;
  }

  // No memory or port permissions of its own: every access goes to OnAccess.
  std::unique_ptr<x86emu_t, EmulatorDeleter> emu(x86emu_new(0, 0));
  if (!emu) throw std::bad_alloc();
  emu->_private = &run;
  x86emu_set_memio_handler(emu.get(), OnAccess);
  x86emu_set_intr_handler(emu.get(), OnInterrupt);

  x86emu_regs_t& cpu = emu->x86;
  x86emu_set_seg_register(emu.get(), cpu.R_CS_SEL, psp_segment);
  x86emu_set_seg_register(emu.get(), cpu.R_DS_SEL, psp_segment);
  x86emu_set_seg_register(emu.get(), cpu.R_ES_SEL, psp_segment);
  x86emu_set_seg_register(emu.get(), cpu.R_SS_SEL, psp_segment);
  cpu.R_EIP = kComEntryOffset;
  cpu.R_ESP = kInitialStackOffset;
  cpu.R_EFLG = kInitialFlags;
  const uint32_t stack_top = (static_cast<uint32_t>(psp_segment) << 4) + kInitialStackOffset;
  memory[stack_top & kAddressMask] = 0;
  memory[(stack_top + 1) & kAddressMask] = 0;

  emu->max_instr = max_instructions;
  const unsigned stop = x86emu_run(emu.get(), X86EMU_RUN_MAX_INSTR);
  run.result.instructions = cpu.R_TSC;
  if (run.failure) std::rethrow_exception(run.failure);
  if (!run.result.finished && !run.result.faulted) {
    if (stop & X86EMU_RUN_MAX_INSTR) {
      run.result.stopped_by_bound = true;
    } else {
      run.result.halted = true;
    }
  }
  return run.result;
}
