/*
 * Fills the time between keys: each step waits, advances both spinner codes and draws them if a
 * box is open.
 */
#include "menu/menu_spinner.h"

#include "platform/console.h"
#include "screen/screen_writing.h"

namespace {
constexpr uint32_t kIdleDelayMs = 25;

// The two turn in opposite directions through the font's 14 spinner glyphs.
uint8_t SpinForward(uint8_t code) {
  // Wraps at the end of the range: 162 gives 163, and 163 gives 150.
  return code >= kSpinnerLastCode ? kSpinnerFirstCode : code + 1;
}
uint8_t SpinBackward(uint8_t code) {
  return code <= kSpinnerFirstCode ? kSpinnerLastCode : code - 1;
}
}  // namespace

void MenuIdleStep(MenuCall& call) {
  ConsoleDelay(kIdleDelayMs);
  call.MenuSpinner.Left = SpinForward(call.MenuSpinner.Left);
  call.MenuSpinner.Right = SpinBackward(call.MenuSpinner.Right);
  // The codes have already turned, so the spinners keep moving on while no box is shown.
  if (!BoxShown(call)) return;
  // Item 1 lies one row below BoxTop.
  const auto row = static_cast<uint8_t>(call.BoxTop + call.SubPick);
  const char left = static_cast<char>(call.MenuSpinner.Left);
  const char right = static_cast<char>(call.MenuSpinner.Right);
  PutText(static_cast<uint8_t>(call.BoxLeft + 1), row, 15, 3, {&left, 1});
  PutText(static_cast<uint8_t>(call.BoxRight - 1), row, 15, 3, {&right, 1});
}
