#pragma once
#include <cstdint>
#include <string_view>

#include "pc/bounded_string.h"

// Where the text screen memory lies (0xB000 monochrome, 0xB800 colour) and
// whether stores into it wait for a retrace; fixed at start-up.
extern uint16_t ScreenSegment;
extern bool RetraceSync;

void InitScreenWriting();

uint8_t MakeAttr(uint8_t fg, uint8_t bg);
BoundedString<80> RepeatChar(uint8_t count, char ch);
// Writes the characters of s, each with attr, from column x, row y (1-based) on.
void PutCells(uint8_t x, uint8_t y, uint8_t attr, std::string_view s);
void PutChar(int16_t x, int16_t y, uint8_t attr, char ch);
void PutText(uint8_t x, uint8_t y, uint8_t fg, uint8_t bg, std::string_view s);
void BlankRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t fg, uint8_t bg);
void DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t fg, uint8_t bg,
               uint16_t style);
void DrawFilledFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t fg, uint8_t bg,
                     uint16_t style);
