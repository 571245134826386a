/*
 * Reads keys from the console as single bytes and answers the mouse calls with fixed values.
 */
#include "screen/keyboard_mouse.h"

#include "platform/console.h"

// Stand-in until the text-screen toolkit lands: keyboard only.
bool MousePresent = false;
int16_t MouseXThreshold = 1;

void InitInput() {}
uint8_t ReadExtendedKey() {
  const uint8_t code = ConsoleReadKey();
  // A first byte of 0 marks an extended key, whose second byte is raised by 128: 0 then 72 gives
  // 200.
  return code != 0 ? code : static_cast<uint8_t>(ConsoleReadKey() + 128);
}
bool DetectMouse() { return false; }
void ReadMouse(uint8_t& button, uint16_t& column, uint16_t& row) { button = 0, column = 39, row = 12; }
void SetMousePos(uint16_t, uint16_t) {}
bool MousePressed(uint8_t) { return false; }
