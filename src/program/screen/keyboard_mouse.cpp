// Keyboard and mouse turned into one key code. The mouse is no pointer
// here: each read parks it on a cell, and a move past the dead zone reads
// as an arrow, a held button as a key.
#include "program/screen/keyboard_mouse.h"

#include <array>

#include "pc/console.h"
#include "pc/interrupts.h"
#include "pc/vector_table.h"

bool MousePresent = false;
int16_t MouseXThreshold = 1;

namespace {
constexpr uint8_t kMouseInterrupt = 0x33;
constexpr int kParkColumn = 40, kParkRow = 13;
constexpr int kRowThreshold = 1;
constexpr uint32_t kButtonPauseMs = 200;
constexpr uint8_t kLeftButton = 0, kRightButton = 1;

// Keys without a character code: the scan code ranges that are accepted and
// what is added to the scan code. Every other scan code is dropped.
struct ScanRange {
  uint8_t first, last, add;
};
constexpr auto kAcceptedScans = std::to_array<ScanRange>({
    {15, 25, 128},    // Shift+Tab, Alt+Q to Alt+P
    {30, 38, 128},    // Alt+A to Alt+L
    {44, 50, 128},    // Alt+Z to Alt+M
    {59, 68, 128},    // F1 to F10
    {71, 73, 128},    // Home, Up, PgUp
    {75, 75, 128},    // Left
    {77, 77, 128},    // Right
    {79, 127, 128},   // End to Del, shifted function keys, Ctrl+cursor keys, Alt+1 to Alt+8
    {128, 140, 6},    // Alt+9 to Alt+equals, Ctrl+PgUp, F11, F12 and their shifts
});

// 0 for a dropped scan code.
constexpr std::array<uint8_t, 256> MakeScanKeys() {
  std::array<uint8_t, 256> keys{};
  for (const ScanRange range : kAcceptedScans) {
    for (int s = range.first; s <= range.last; ++s) keys[s] = static_cast<uint8_t>(s + range.add);
  }
  return keys;
}
constexpr std::array<uint8_t, 256> kScanKeys = MakeScanKeys();
static_assert(kScanKeys[15] == 143 && kScanKeys[59] == 187 && kScanKeys[127] == 255 &&
              kScanKeys[128] == 134 && kScanKeys[140] == 146);
static_assert(kScanKeys[14] == 0 && kScanKeys[74] == 0 && kScanKeys[141] == 0);

InterruptRegisters CallMouse(uint16_t function, uint16_t bx = 0, uint16_t cx = 0,
                             uint16_t dx = 0) {
  InterruptRegisters regs;
  regs.AX = function;
  regs.BX = bx;
  regs.CX = cx;
  regs.DX = dx;
  CallInterrupt(kMouseInterrupt, regs);
  return regs;
}

void DrainPresses(uint8_t button) {
  while (MousePressed(button)) {
  }
}

// One round's mouse reading: a movement code beats a button code.
bool PollMouse(uint8_t& code) {
  uint8_t button = 0;
  uint16_t column = 0, row = 0;
  ReadMouse(button, column, row);
  bool got = false;
  if (button == 1 || button == 2) {
    code = button == 1 ? KeyLeftButton : KeyRightButton;
    got = true;
    ConsoleDelay(kButtonPauseMs);
    DrainPresses(button == 1 ? kLeftButton : kRightButton);
  }
  const int c = column, r = row;
  if (r - kParkRow > kRowThreshold) {
    code = KeyMouseDown;
  } else if (kParkRow - r > kRowThreshold) {
    code = KeyMouseUp;
  } else if (c - kParkColumn > MouseXThreshold) {
    code = KeyMouseRight;
  } else if (kParkColumn - c > MouseXThreshold) {
    code = KeyMouseLeft;
  } else {
    return got;
  }
  return true;
}

uint8_t ReadKeyboardKey() {
  for (;;) {
    const uint8_t ch = ConsoleReadKey();
    if (ch != 0) return ch;
    const uint8_t key = kScanKeys[ConsoleReadKey()];
    if (key != 0) return key;
  }
}
}  // namespace

bool DetectMouse() {
  if (InterruptVector(kMouseInterrupt).offset == 0) return false;
  return CallMouse(0x0000).AX != 0;
}

void InitInput() {
  MousePresent = DetectMouse();
  if (MousePresent) MouseXThreshold = 1;
}

void ReadMouse(uint8_t& button, uint16_t& column, uint16_t& row) {
  const InterruptRegisters regs = CallMouse(0x0003);
  column = static_cast<uint16_t>(regs.CX >> 3);
  row = static_cast<uint16_t>(regs.DX >> 3);
  const bool left = regs.BX & 1, right = regs.BX & 2;
  button = left && right ? 3 : left ? 1 : right ? 2 : 0;
}

void SetMousePos(uint16_t column, uint16_t row) {
  CallMouse(0x0004, 0, static_cast<uint16_t>(column * 8 - 1), static_cast<uint16_t>(row * 8 - 1));
}

bool MousePressed(uint8_t button) { return CallMouse(0x0005, button).BX > 0; }

uint8_t ReadExtendedKey() {
  if (MousePresent) {
    SetMousePos(kParkColumn, kParkRow);
    uint8_t code = 0;
    for (;;) {
      if (PollMouse(code)) return code;  // a waiting key stays for the next call
      if (ConsoleKeyPressed()) break;
    }
  }
  return ReadKeyboardKey();
}
