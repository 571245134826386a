// Interrupt 21h: the DOS functions the program and its child use.
#include "pc/dos_service.h"

#include <array>
#include <string>

#include "pc/child_program.h"
#include "pc/dos_files.h"
#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/pc_facts.h"
#include "pc/video_bios.h"

namespace {
constexpr std::size_t kMaxPathBytes = 128;

// Every file call reports through here: the carry flag tells failure from success, and AX holds
// the error code or the low 16 bits of the result. A caller must therefore read its inputs from AX
// before answering.
void Answer(InterruptRegisters& regs, const DosResult& result) {
  if (result.error != 0) {
    regs.AX = result.error;
    regs.Flags |= kCarryFlag;
  } else {
    regs.AX = static_cast<uint16_t>(result.value);
    regs.Flags &= static_cast<uint16_t>(~kCarryFlag);
  }
}

void OutputCharacter(Machine& machine, InterruptRegisters& regs) {
  TeletypeOutput(machine, Low(regs.DX));
}

void OutputString(Machine& machine, InterruptRegisters& regs) {
  // The text starts at DS:DX and ends at a '$', which is not printed.
  for (uint16_t offset = regs.DX;; ++offset) {
    const uint8_t c = PeekByte(regs.DS, offset);
    if (c == '$') break;
    TeletypeOutput(machine, c);
    // Without this stop, a string lacking its '$' would wrap to offset 0 and print the segment
    // over and over.
    if (offset == 0xFFFF) break;
  }
}

void FlushKeyboardBuffer(Machine& machine, InterruptRegisters&) {
  machine.keyboard.clear();
}

void Create(Machine& machine, InterruptRegisters& regs) {
  Answer(regs, DosCreate(machine, ReadAsciiz({regs.DS, regs.DX}, kMaxPathBytes)));
}
void Open(Machine& machine, InterruptRegisters& regs) {
  Answer(regs, DosOpen(machine, ReadAsciiz({regs.DS, regs.DX}, kMaxPathBytes), Low(regs.AX)));
}
void Close(Machine& machine, InterruptRegisters& regs) {
  Answer(regs, DosClose(machine, regs.BX));
}
void Read(Machine& machine, InterruptRegisters& regs) {
  Answer(regs, DosRead(machine, regs.BX, {regs.DS, regs.DX}, regs.CX));
}
void Write(Machine& machine, InterruptRegisters& regs) {
  Answer(regs, DosWrite(machine, regs.BX, {regs.DS, regs.DX}, regs.CX));
}
void Erase(Machine& machine, InterruptRegisters& regs) {
  Answer(regs, DosErase(machine, ReadAsciiz({regs.DS, regs.DX}, kMaxPathBytes)));
}
void Seek(Machine& machine, InterruptRegisters& regs) {
  // CX:DX is one signed distance, CX the high half: CX=FFFFh with DX=FFFEh moves by -2.
  const auto offset = static_cast<int32_t>((static_cast<uint32_t>(regs.CX) << 16) | regs.DX);
  const DosResult result = DosSeek(machine, regs.BX, Low(regs.AX), offset);
  Answer(regs, result);
  // A position needs 32 bits, so its high half goes to DX: 12345h comes back as DX=1, AX=2345h. On
  // an error DX keeps what the caller put there.
  if (result.error == 0) regs.DX = static_cast<uint16_t>(result.value >> 16);
}
void Execute(Machine& machine, InterruptRegisters& regs) { ExecuteChildProgram(machine, regs); }

struct DosFunction {
  uint8_t number;
  void (*serve)(Machine&, InterruptRegisters&);
};

// What the program and its font loader call; a child's 4Ch never comes
// here, as its CPU ends the child itself.
constexpr auto kDosFunctions = std::to_array<DosFunction>({
    {0x02, OutputCharacter},
    {0x09, OutputString},
    {0x0C, FlushKeyboardBuffer},
    {0x3C, Create},
    {0x3D, Open},
    {0x3E, Close},
    {0x3F, Read},
    {0x40, Write},
    {0x41, Erase},
    {0x42, Seek},
    {0x4B, Execute},
});
}  // namespace

// AH picks the handler; AL stays in place as a parameter, such as the access mode of Open or the
// method of Seek. The console and keyboard functions leave AX and the flags as they were, so carry
// has meaning only after the file calls and an unknown number.
void DosService(Machine& machine, InterruptRegisters& regs) {
  for (const DosFunction& function : kDosFunctions) {
    if (function.number == High(regs.AX)) {
      function.serve(machine, regs);
      return;
    }
  }
  regs.AX = 1;  // invalid function
  regs.Flags |= kCarryFlag;
}
