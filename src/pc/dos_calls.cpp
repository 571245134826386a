/*
 * Issues the program's DOS requests as int 21h calls. Names, command tails and the exec block are
 * first placed in the transfer segment, and file data passes through the data buffer, because the
 * interrupt takes far pointers into the machine's memory and not host pointers. Each call
 * overwrites what the last one left in those areas, so results are copied out before the next. The
 * single calls hand back an error code, while ReadFileBlock and WriteNewFile chain them and end
 * the program at the first error.
 */
#include "pc/dos_calls.h"

#include <algorithm>
#include <string>

#include "pc/dos_errors.h"
#include "pc/dos_files.h"
#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/memory_map.h"
#include "pc/program_exit.h"

namespace {
constexpr uint16_t kTransferSegment = kTransferArea.segment;
constexpr uint16_t kNameOffset = kTransferName.offset;
constexpr uint16_t kTailOffset = kTransferTail.offset;
constexpr uint16_t kExecBlockOffset = kExecBlock.offset;
constexpr uint16_t kDataSegment = kDataBuffer.segment;
// A name and its zero, a tail with its count and carriage return.
constexpr std::size_t kMaxPathChars = kTransferName.bytes - 1;
constexpr std::size_t kMaxTailChars = kTransferTail.bytes - 2;
// One segment value has to serve the name, the tail and the exec block, and the data calls pass DX
// = 0, so the buffer must start at offset 0.
static_assert(kTransferArea.segment == kTransferName.segment &&
              kTransferArea.segment == kTransferTail.segment &&
              kTransferArea.segment == kExecBlock.segment && kDataBuffer.offset == 0);

// Text longer than max_chars is cut, which leaves room for the zero that ends it.
void PlaceAsciiz(uint16_t offset, std::string_view text, std::size_t max_chars) {
  text = text.substr(0, max_chars);
  std::string bytes(text);
  bytes += '\0';
  CopyToMemory({kTransferSegment, offset},
               std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// AX holds an error code only when carry is set; otherwise it is a handle or a count, which must
// not be taken for an error.
uint16_t Result(const InterruptRegisters& regs) {
  return (regs.Flags & kCarryFlag) ? regs.AX : 0;
}

InterruptRegisters NameCall(uint8_t function, uint8_t al, std::string_view name) {
  PlaceAsciiz(kNameOffset, name, kMaxPathChars);
  InterruptRegisters regs;
  regs.AX = Word(function, al);
  regs.DS = kTransferSegment;
  regs.DX = kNameOffset;
  CallInterrupt(0x21, regs);
  return regs;
}
}  // namespace

uint16_t OpenFile(std::string_view name, uint8_t access, uint16_t& handle) {
  const InterruptRegisters regs = NameCall(0x3D, access, name);
  // The caller's handle is left unchanged when the call fails.
  if (Result(regs) == 0) handle = regs.AX;
  return Result(regs);
}

uint16_t CreateFile(std::string_view name, uint16_t& handle) {
  const InterruptRegisters regs = NameCall(0x3C, 0, name);
  if (Result(regs) == 0) handle = regs.AX;
  return Result(regs);
}

uint16_t SeekFile(uint16_t handle, uint32_t position) {
  InterruptRegisters regs;
  regs.AX = 0x4200;
  regs.BX = handle;
  // The position is split over CX:DX: 00012345h gives CX = 1 and DX = 2345h.
  regs.CX = static_cast<uint16_t>(position >> 16);
  regs.DX = static_cast<uint16_t>(position);
  CallInterrupt(0x21, regs);
  return Result(regs);
}

uint16_t ReadBlock(uint16_t handle, std::span<uint8_t> buffer, uint16_t& count_read) {
  InterruptRegisters regs;
  regs.AX = 0x3F00;
  regs.BX = handle;
  // One call moves at most the data buffer's size, so a larger span is filled only in part and
  // count_read tells how far.
  regs.CX = static_cast<uint16_t>(std::min<std::size_t>(buffer.size(), kDataBuffer.bytes));
  regs.DS = kDataSegment;
  regs.DX = 0;
  CallInterrupt(0x21, regs);
  if (Result(regs) != 0) return Result(regs);
  count_read = regs.AX;
  CopyFromMemory({kDataSegment, 0}, buffer.first(count_read));
  return 0;
}

uint16_t WriteBlock(uint16_t handle, std::span<const uint8_t> buffer) {
  const std::size_t wanted = buffer.size();
  buffer = buffer.first(std::min<std::size_t>(wanted, kDataBuffer.bytes));
  CopyToMemory({kDataSegment, 0}, buffer);
  InterruptRegisters regs;
  regs.AX = 0x4000;
  regs.BX = handle;
  regs.CX = static_cast<uint16_t>(buffer.size());
  regs.DS = kDataSegment;
  regs.DX = 0;
  CallInterrupt(0x21, regs);
  if (Result(regs) != 0) return Result(regs);
  // Compared with the full size asked for, not the clipped one, so a span larger than the data
  // buffer also gives error 101 after its first part is written.
  return regs.AX < wanted ? kDiskWriteError : 0;
}

uint16_t CloseFile(uint16_t handle) {
  InterruptRegisters regs;
  regs.AX = 0x3E00;
  regs.BX = handle;
  CallInterrupt(0x21, regs);
  return Result(regs);
}

uint16_t EraseFile(std::string_view name) { return Result(NameCall(0x41, 0, name)); }

uint16_t ReadFileBlock(std::string_view name, uint32_t position, std::span<uint8_t> buffer,
                       CallSite where) {
  // The caller's place in the source is passed on, so the runtime error is reported there and not
  // in this function.
  const auto check = [where](uint16_t error) {
    if (error != 0) RuntimeErrorExit(error, where);
  };
  uint16_t handle = 0;
  check(OpenFile(name, kAccessRead, handle));
  check(SeekFile(handle, position));
  uint16_t count_read = 0;
  check(ReadBlock(handle, buffer, count_read));
  check(CloseFile(handle));
  return count_read;
}

void WriteNewFile(std::string_view name, std::span<const uint8_t> bytes, CallSite where) {
  const auto check = [where](uint16_t error) {
    if (error != 0) RuntimeErrorExit(error, where);
  };
  uint16_t handle = 0;
  check(CreateFile(name, handle));
  check(WriteBlock(handle, bytes));
  check(CloseFile(handle));
}

uint16_t RunChildProgram(std::string_view path, std::string_view tail) {
  tail = tail.substr(0, kMaxTailChars);
  // The count leaves out the carriage return: the tail "/S" is stored as 2, '/', 'S', 13.
  std::string tail_bytes(1, static_cast<char>(tail.size()));
  tail_bytes += tail;
  tail_bytes += '\r';
  CopyToMemory({kTransferSegment, kTailOffset},
               std::span(reinterpret_cast<const uint8_t*>(tail_bytes.data()), tail_bytes.size()));
  // Parameter block: environment (0: the parent's), command tail, two FCBs
  // (the exec call parses them from the tail).
  const std::array<uint16_t, kExecBlock.bytes / 2> block = {0, kTailOffset, kTransferSegment, 0xFFFF, 0xFFFF,
                                         0xFFFF, 0xFFFF};
  // The second and third words, at offsets 2 and 4, are the tail's offset and segment, which
  // ExecuteChildProgram reads through ES:BX.
  for (std::size_t i = 0; i < block.size(); ++i) {
    PokeWord(kTransferSegment, static_cast<uint16_t>(kExecBlockOffset + i * 2), block[i]);
  }
  PlaceAsciiz(kNameOffset, path, kMaxPathChars);
  InterruptRegisters regs;
  regs.AX = 0x4B00;
  regs.DS = kTransferSegment;
  regs.DX = kNameOffset;
  regs.ES = kTransferSegment;
  regs.BX = kExecBlockOffset;
  CallInterrupt(0x21, regs);
  return Result(regs);
}

void FlushKeyboard() {
  InterruptRegisters regs;
  // AL = 0 names no input function to run after the flush, so the call does not wait for a key.
  regs.AX = 0x0C00;
  CallInterrupt(0x21, regs);
}
