/*
 * Keeps the number of text rows; the region, copy and cursor calls have empty bodies and change
 * nothing.
 */
#include "screen/screen_save.h"

#include "platform/console.h"

// Stand-in until the text-screen toolkit lands, but for ScreenRows.
uint8_t ScreenRows = 25;

// The + 1 turns a last row counted from 0 into a number of rows: 24 gives 25.
void InitScreenSave() { ScreenRows = static_cast<uint8_t>(ConsoleWindowBottom() + 1); }
void SaveRegion(uint8_t, uint8_t, uint8_t, uint8_t, FarPointer) {}
void RestoreRegion(uint8_t, uint8_t, uint8_t, uint8_t, FarPointer) {}
void CopyFromScreen(FarPointer, FarPointer, uint16_t) {}
void CopyToScreen(FarPointer, FarPointer, uint16_t) {}
void PlaceCursor(uint8_t, uint8_t) {}
void SetCursorLines(uint8_t, uint8_t) {}
void HideCursor() {}
