#pragma once
#include <cstdint>

#include "program/menu/menu_settings.h"

// The program's globals that start-up sets and tests change (where the
// screen lies and whether stores wait for the retrace, the mouse, the
// menu's settings and key hook), put back when the test ends, whether its
// assertions passed or not.
class SavedProgramGlobals {
 public:
  SavedProgramGlobals();
  ~SavedProgramGlobals();
  SavedProgramGlobals(const SavedProgramGlobals&) = delete;
  SavedProgramGlobals& operator=(const SavedProgramGlobals&) = delete;

 private:
  uint16_t screen_segment_;
  bool retrace_sync_;
  uint8_t screen_rows_;
  bool mouse_present_;
  int16_t mouse_x_threshold_;
  MenuSettingsRecord menu_settings_;
  MenuKeyHookProcedure menu_key_hook_;
};
