#pragma once
#include <cstdint>

// Facts of the PC the program runs on, as its BIOS and video adapter define
// them. Everything that names a video mode, a screen segment, the shape of
// the text screen or a flag bit takes it from here.

// Video modes, as int 10h function 00h takes them and function 0Fh reports them.
constexpr uint8_t kTextMode = 0x03;      // 80x25 colour text
constexpr uint8_t kMonoTextMode = 0x07;  // 80x25 monochrome text
constexpr uint8_t kGraphicsMode = 0x13;  // 320x200 pixels, 256 colours

// Where each kind of screen lies in memory.
constexpr uint16_t kColourTextSegment = 0xB800;
constexpr uint16_t kMonoTextSegment = 0xB000;
constexpr uint16_t kGraphicsSegment = 0xA000;

// The text screen: a character byte and an attribute byte per cell, row by row.
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kTextCells = kTextColumns * kTextRows;
constexpr int kTextBytesPerRow = kTextColumns * 2;
constexpr int kTextBytes = kTextBytesPerRow * kTextRows;
// Where the cell at a 0-based column and row begins in text screen memory.
constexpr uint16_t TextCellOffset(int column, int row) {
  return static_cast<uint16_t>(row * kTextBytesPerRow + column * 2);
}

// The graphics screen: one byte per pixel, row by row.
constexpr int kGraphicsWidth = 320;
constexpr int kGraphicsHeight = 200;
constexpr int kGraphicsBytes = kGraphicsWidth * kGraphicsHeight;

// Bits of the flags word.
constexpr uint16_t kCarryFlag = 0x0001;
constexpr uint16_t kZeroFlag = 0x0040;
