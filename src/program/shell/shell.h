#pragma once
#include <cstdint>

extern uint8_t MainPick;
extern uint8_t SubPick;

// The main program: start-up, then the menu and the viewer in turn until
// the user leaves with Esc. Never returns.
[[noreturn]] void OrmNewsMain();
// Back to plain text mode with the adapter's font, the slogan, exit code 0.
[[noreturn]] void ExitWithSlogan();

// Where a preview reopens the reader on a changed issue: past the fade and
// the title picture, at this section and item of the menu, and in its
// article at this top line (0: in the menu). In the program's own terms,
// under a name of its own: the reader links the hosts' ReaderPlace too.
struct ProgramPlace {
  uint8_t Section = 1;
  uint8_t Item = 1;
  int16_t TopLine = 0;
};
// Where the reader is now.
ProgramPlace CurrentReaderPlace();
// The next start of OrmNewsMain reopens there, once.
void ReopenReaderAt(const ProgramPlace& place);
