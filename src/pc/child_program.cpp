// DOS function 4Bh on this machine: a .COM image runs on the 8086 CPU of
// child_cpu inside the same memory, its interrupts served by the same code
// as the program's.
#include "pc/child_program.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "pc/child_cpu.h"
#include "pc/dos_errors.h"
#include "pc/dos_files.h"
#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/memory_map.h"

namespace {
constexpr uint16_t kChildPspSegment = kChildSegment.segment;
constexpr uint16_t kTopOfMemorySegment = kChildTopOfMemorySegment;
constexpr uint32_t kMaxComImageBytes = 0xFF00;
// Enough for any honest loader many times over; a runaway child stops here.
constexpr uint64_t kChildInstructionBound = 20'000'000;
constexpr uint16_t kFirstFcbOffset = 0x5C, kSecondFcbOffset = 0x6C, kTailOffset = 0x80;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) {
  return IsBlank(c) || std::string_view(":.;,=+").find(c) != std::string_view::npos;
}
// What ends a name or an extension: a separator, a switch or folder mark,
// or a control character.
bool EndsName(char c) {
  return IsSeparator(c) || c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32;
}

// Fills an FCB's drive, name and extension from the text at `at`, as the
// exec call does for the first two words of the command tail; gives how far
// the text was read. Characters past the eighth of a name or the third of
// an extension are passed over.
std::size_t FillFcb(std::string_view text, std::size_t at, FarPointer fcb) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at < text.size() && IsSeparator(text[at])) ++at;
  while (at < text.size() && IsBlank(text[at])) ++at;
  uint8_t drive = 0;
  if (at + 1 < text.size() && text[at + 1] == ':' && std::isalpha(static_cast<unsigned char>(text[at]))) {
    drive = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(text[at])) - 'A' + 1);
    at += 2;
  }
  std::array<uint8_t, 11> name;
  name.fill(' ');
  auto take = [&](std::size_t first, std::size_t count) {
    for (std::size_t i = 0; at < text.size() && !EndsName(text[at]); ++i, ++at) {
      if (i < count)
        name[first + i] = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(text[at])));
    }
  };
  take(0, 8);
  if (at < text.size() && text[at] == '.') {
    ++at;
    take(8, 3);
  }
  PokeByte(fcb.segment, fcb.offset, drive);
  CopyToMemory({fcb.segment, static_cast<uint16_t>(fcb.offset + 1)}, name);
  return at;
}

void BuildPsp(const std::string& tail) {
  std::array<uint8_t, 0x100> psp{};
  psp[0] = 0xCD;  // int 20h
  psp[1] = 0x20;
  psp[2] = Low(kTopOfMemorySegment);
  psp[3] = High(kTopOfMemorySegment);
  psp[kTailOffset] = static_cast<uint8_t>(tail.size());
  std::copy(tail.begin(), tail.end(), psp.begin() + kTailOffset + 1);
  psp[kTailOffset + 1 + tail.size()] = '\r';
  CopyToMemory({kChildPspSegment, 0}, psp);
  const std::size_t first_end = FillFcb(tail, 0, {kChildPspSegment, kFirstFcbOffset});
  FillFcb(tail, first_end, {kChildPspSegment, kSecondFcbOffset});
}

std::optional<std::vector<uint8_t>> LoadImage(Machine& machine, const std::string& path, uint16_t& error) {
  const DosResult opened = DosOpen(machine, path, kAccessRead);
  if (opened.error) {
    error = opened.error;
    return std::nullopt;
  }
  const auto handle = static_cast<uint16_t>(opened.value);
  const DosResult read = DosRead(machine, handle, {kChildPspSegment, 0x100}, kMaxComImageBytes);
  DosClose(machine, handle);
  if (read.error) {
    error = read.error;
    return std::nullopt;
  }
  return std::vector<uint8_t>(read.value);
}

// A child's files are closed when it ends, as DOS does.
void CloseFilesOpenedSince(Machine& machine, const std::array<int, 20>& before) {
  for (uint16_t handle = kFirstFileHandle; handle < machine.dos.handles.size(); ++handle) {
    if (machine.dos.handles[handle] != before[handle] && machine.dos.handles[handle] >= 0) {
      DosClose(machine, handle);
    }
  }
}
}  // namespace

void ExecuteChildProgram(Machine& machine, InterruptRegisters& regs) {
  const std::string path = ReadAsciiz({regs.DS, regs.DX}, 128);
  const uint16_t tail_offset = PeekWord(regs.ES, static_cast<uint16_t>(regs.BX + 2));
  const uint16_t tail_segment = PeekWord(regs.ES, static_cast<uint16_t>(regs.BX + 4));
  std::string tail;
  const uint8_t tail_length = std::min<uint8_t>(PeekByte(tail_segment, tail_offset), 126);
  for (uint8_t i = 0; i < tail_length; ++i) {
    tail += static_cast<char>(PeekByte(tail_segment, static_cast<uint16_t>(tail_offset + 1 + i)));
  }
  // The image goes to PSP:0100h straight from the file; the PSP is built after.
  uint16_t error = 0;
  if (!LoadImage(machine, path, error)) {
    regs.AX = error;
    regs.Flags |= kCarryFlag;
    return;
  }
  BuildPsp(tail);
  const std::array<int, 20> handles_before = machine.dos.handles;
  const ChildRunResult result = RunChildCpu(
      std::span<uint8_t>(*machine.memory), kChildPspSegment,
      [&machine](uint8_t number, InterruptRegisters& child_regs, uint8_t&) {
        ServeInterrupt(machine, number, child_regs);
        return false;
      },
      kChildInstructionBound);
  CloseFilesOpenedSince(machine, handles_before);
  machine.dos.last_exit_code = result.finished ? result.exit_code : 0xFF;
  regs.Flags &= static_cast<uint16_t>(~kCarryFlag);
}
