#include "resources/crunched_screen.h"

// Stand-in until the screen decoder lands: paints nothing.
void UncrunchScreen(const uint8_t*, FarPointer, uint16_t) {}
