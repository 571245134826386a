#pragma once
#include <cstdint>

#include "pc/far_pointer.h"

// Number of text rows at start-up, 25 normally.
extern uint8_t ScreenRows;

void InitScreenSave();
// Rectangles of the text screen to and from a buffer in memory, row after
// row, character and attribute per cell.
void SaveRegion(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, FarPointer buffer);
void RestoreRegion(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, FarPointer buffer);
// Move count cells off the screen or onto it. They differ only where the
// wait sits: on a colour adapter older than the EGA (RetraceSync) touching
// screen memory outside a retrace gap makes snow, so each cell waits for a
// gap right before the access that touches the screen: CopyFromScreen before
// it reads a cell, CopyToScreen before it stores one. Otherwise both are one
// plain move.
void CopyFromScreen(FarPointer source, FarPointer destination, uint16_t count);
void CopyToScreen(FarPointer source, FarPointer destination, uint16_t count);
void PlaceCursor(uint8_t x, uint8_t y);
void SetCursorLines(uint8_t top, uint8_t bottom);
void HideCursor();
