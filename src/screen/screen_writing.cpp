/*
 * Packs colours into attribute bytes; the writing calls draw nothing, and RepeatChar ignores its
 * arguments.
 */
#include "screen/screen_writing.h"

// Stand-in until the text-screen toolkit lands.
uint16_t ScreenSegment = 0xB800;
bool RetraceSync = false;

void InitScreenWriting() {}
// The background takes the high four bits: 15 on 1 gives 0x1F. A foreground above 15 would spill
// into them.
uint8_t MakeAttr(uint8_t fg, uint8_t bg) { return static_cast<uint8_t>((bg << 4) | fg); }
BoundedString<80> RepeatChar(uint8_t, char) { return {}; }
void PutCells(uint8_t, uint8_t, uint8_t, std::string_view) {}
void PutText(uint8_t, uint8_t, uint8_t, uint8_t, std::string_view) {}
void BlankRect(int16_t, int16_t, int16_t, int16_t, uint8_t, uint8_t) {}
void DrawFrame(int16_t, int16_t, int16_t, int16_t, uint8_t, uint8_t, uint16_t) {}
void DrawFilledFrame(int16_t, int16_t, int16_t, int16_t, uint8_t, uint8_t, uint16_t) {}
