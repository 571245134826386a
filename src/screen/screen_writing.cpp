#include "screen/screen_writing.h"

// Stand-in until the text-screen toolkit lands: a colour screen, unsynchronised.
uint16_t ScreenSegment = 0xB800;
bool RetraceSync = false;

void InitScreenWriting() {}
