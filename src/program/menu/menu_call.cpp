/*
 * Keeps a copy of the text screen in a heap block for the length of a menu call, so that some rows
 * or the whole screen can be put back. SaveMenuScreen comes first, because the other functions
 * read the pointer it leaves in the call, and FreeMenuScreen comes last.
 */
#include "program/menu/menu_call.h"

#include "pc/heap.h"
#include "pc/pc_facts.h"
#include "program/screen/screen_save.h"
#include "program/screen/screen_writing.h"

namespace {
uint32_t SavedScreenBytes() { return ScreenRows * kTextBytesPerRow; }

uint16_t CellOffset(int x, int y) { return TextCellOffset(x - 1, y - 1); }
}  // namespace

void SaveMenuScreen(MenuCall& call) {
  // A block exactly as large as the screen is enough.
  if (LargestFreeBlock() < SavedScreenBytes()) MenuError(kMenuErrorNoMemory);
  const std::optional<FarPointer> block = AllocateBlock(SavedScreenBytes());
  if (!block) MenuError(kMenuErrorNoMemory);
  call.SavedScreen = *block;
  SaveRegion(1, 1, kTextColumns, ScreenRows, call.SavedScreen);
}

void RestoreMenuRows(MenuCall& call, int x1, int y1, int x2, int y2) {
  // Without this, x1 5 and x2 3 would give a width of -1, which the cast turns into 65535.
  if (x2 < x1) return;
  for (int y = y1; y <= y2; ++y) {
    const FarPointer source{call.SavedScreen.segment,
                            static_cast<uint16_t>(call.SavedScreen.offset + CellOffset(x1, y))};
    CopyToScreen(source, FarPointer{ScreenSegment, CellOffset(x1, y)},
                 static_cast<uint16_t>(x2 - x1 + 1));
  }
}

void RestoreMenuScreen(MenuCall& call) { RestoreRegion(1, 1, kTextColumns, ScreenRows, call.SavedScreen); }

void FreeMenuScreen(MenuCall& call) { ReleaseBlock(call.SavedScreen, SavedScreenBytes()); }
