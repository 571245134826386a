#pragma once
#include <cstdint>

#include "pc/pc_facts.h"

// Where everything lies in the guest's 1 MiB of memory, low to high. Each
// region names its user; the checks below keep apart the regions that live
// at the same time.
struct GuestRegion {
  uint16_t segment;
  uint16_t offset;
  uint32_t bytes;
};
constexpr uint32_t StartOf(GuestRegion region) {
  return static_cast<uint32_t>(region.segment) * 16 + region.offset;
}
constexpr uint32_t EndOf(GuestRegion region) { return StartOf(region) + region.bytes; }
constexpr bool Overlap(GuestRegion a, GuestRegion b) {
  return StartOf(a) < EndOf(b) && StartOf(b) < EndOf(a);
}
constexpr bool Inside(GuestRegion inner, GuestRegion outer) {
  return StartOf(inner) >= StartOf(outer) && EndOf(inner) <= EndOf(outer);
}

// 256 far pointers, one per interrupt.
constexpr GuestRegion kVectorTable{0x0000, 0x0000, 256 * 4};
// Entry points of the handlers the program's runtime installs
// (runtime_vectors.cpp): 0070:0010 + 4 x vector.
constexpr GuestRegion kRuntimeCode{0x0070, 0x0000, 0x0010 + 256 * 4};

// The program's side of its DOS calls passes names and
// blocks through a transfer area: a path, a command tail, the exec block.
constexpr GuestRegion kTransferArea{0x0800, 0x0000, 0x0100 + 7 * 2};
constexpr GuestRegion kTransferName{0x0800, 0x0000, 0x0080};
constexpr GuestRegion kTransferTail{0x0800, 0x0080, 0x0080};
constexpr GuestRegion kExecBlock{0x0800, 0x0100, 7 * 2};
// ... and reads and writes file data through a buffer as large as the
// largest block it moves (the 32 KiB article buffer).
constexpr GuestRegion kDataBuffer{0x0810, 0x0000, 0x8000};
// The palette table of video BIOS function 1012h (picture.cpp) and the text
// of a runtime error's message (program_exit.cpp).
constexpr GuestRegion kPaletteTable{0x0820, 0x0000, 256 * 3};
constexpr GuestRegion kRuntimeErrorText{0x0800, 0x0400, 64};

// The program's heap (heap.h): the menu's saved screen.
constexpr GuestRegion kHeap{0x1800, 0x0000, 0x10000};
// A child program (child_program.cpp): its PSP, its image from offset 100h
// and its stack at the top of the segment; it is told memory ends at A000h.
constexpr GuestRegion kChildSegment{0x2800, 0x0000, 0x10000};
constexpr uint16_t kChildTopOfMemorySegment = kGraphicsSegment;

// Video memory: graphics, monochrome text and colour text.
constexpr GuestRegion kVideoMemory{kGraphicsSegment, 0x0000, 0x20000};
// The BIOS: the vectors of the services the machine provides in C++ point
// here (F000:0100 + 4 x vector); no x86 code lies behind them.
constexpr GuestRegion kBios{0xF000, 0x0000, 0x10000};

// Regions in use at the same time never share a byte.
static_assert(EndOf(kVectorTable) <= StartOf(kRuntimeCode));
static_assert(EndOf(kRuntimeCode) <= StartOf(kTransferArea));
static_assert(Inside(kTransferName, kTransferArea) && Inside(kTransferTail, kTransferArea) &&
              Inside(kExecBlock, kTransferArea) && !Overlap(kTransferName, kTransferTail) &&
              !Overlap(kTransferTail, kExecBlock));
static_assert(EndOf(kDataBuffer) <= StartOf(kHeap));
static_assert(EndOf(kHeap) <= StartOf(kChildSegment));
static_assert(EndOf(kChildSegment) <= kChildTopOfMemorySegment * 16u);
static_assert(kChildTopOfMemorySegment * 16u <= StartOf(kVideoMemory));
static_assert(EndOf(kVideoMemory) <= StartOf(kBios));
static_assert(!Overlap(kTransferName, kDataBuffer) && !Overlap(kTransferTail, kDataBuffer));

// These share bytes on purpose; each lives only for one interrupt call, and
// no two of those calls are ever under way together:
// - the exec block and the start of the data buffer (an exec, a read or write);
// - the palette table and the data buffer (one 1012h call);
// - the runtime error's text and the data buffer (the last output of a run).
