#include "screen/screen_save.h"

#include "platform/console.h"

uint8_t ScreenRows = 25;

void InitScreenSave() { ScreenRows = static_cast<uint8_t>(ConsoleWindowBottom() + 1); }
