#pragma once
#include <cstdint>

// ExtendedKey codes: a key's character, or 128 + scan code (scan + 6 for
// scan codes 128-140), or a mouse movement or button.
constexpr uint8_t KeyEnter = 13;
constexpr uint8_t KeyEsc = 27;
constexpr uint8_t KeyMouseUp = 128;
constexpr uint8_t KeyMouseDown = 129;
constexpr uint8_t KeyMouseLeft = 130;
constexpr uint8_t KeyMouseRight = 131;
constexpr uint8_t KeyRightButton = 132;
constexpr uint8_t KeyLeftButton = 133;
constexpr uint8_t KeyF1 = 187;
constexpr uint8_t KeyHome = 199;
constexpr uint8_t KeyUp = 200;
constexpr uint8_t KeyPgUp = 201;
constexpr uint8_t KeyLeft = 203;
constexpr uint8_t KeyRight = 205;
constexpr uint8_t KeyEnd = 207;
constexpr uint8_t KeyDown = 208;
constexpr uint8_t KeyPgDn = 209;

extern bool MousePresent;
extern int16_t MouseXThreshold;

// Looks for the mouse driver.
void InitInput();
// Waits for and returns the next key or mouse code; never 0.
uint8_t ReadExtendedKey();
bool DetectMouse();
void ReadMouse(uint8_t& button, uint16_t& column, uint16_t& row);
void SetMousePos(uint16_t column, uint16_t row);
bool MousePressed(uint8_t button);
