/*
 * Copies seven program globals when the object is constructed and assigns the copies back when it
 * is destroyed, so whatever changes them in between lasts no longer than the object.
 */
#include "support/program_globals.h"

#include "program/screen/keyboard_mouse.h"
#include "program/screen/screen_save.h"
#include "program/screen/screen_writing.h"

// A further global needs a field, an entry here and an assignment in the destructor.
SavedProgramGlobals::SavedProgramGlobals()
    : screen_segment_(ScreenSegment),
      retrace_sync_(RetraceSync),
      screen_rows_(ScreenRows),
      mouse_present_(MousePresent),
      mouse_x_threshold_(MouseXThreshold),
      menu_settings_(MenuSettings),
      menu_key_hook_(MenuKeyHook) {}

SavedProgramGlobals::~SavedProgramGlobals() {
  ScreenSegment = screen_segment_;
  RetraceSync = retrace_sync_;
  ScreenRows = screen_rows_;
  MousePresent = mouse_present_;
  MouseXThreshold = mouse_x_threshold_;
  MenuSettings = menu_settings_;
  MenuKeyHook = menu_key_hook_;
}
