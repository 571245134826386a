#pragma once
#include <cstdint>

// The screen row of the thumb, 3 to 23: 20 x TopLine / (LineCount - 16)
// rounded, halves up, plus 3. An article of 16 lines or fewer cannot
// scroll and keeps the thumb in row 3.
uint8_t ThumbRowFor(int16_t TopLine, uint16_t LineCount);
// The two arrows (a space where the window cannot move that way), the
// track and the thumb.
void DrawScrollBar(int16_t TopLine, uint16_t LineCount);
