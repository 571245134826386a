#include "screen/keyboard_mouse.h"

// Stand-in until the text-screen toolkit lands: keyboard only.
void InitInput() {}
