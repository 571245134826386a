#pragma once
#include <cstdint>

// Where the text screen memory lies and whether stores wait for a retrace.
extern uint16_t ScreenSegment;
extern bool RetraceSync;

void InitScreenWriting();
