#include "screen/retrace_wait.h"

#include "platform/machine.h"
#include "platform/ports.h"

void WaitForRetraceGap() {
  // The cell stored since the last wait was work done: the first status read
  // here is not an idle repeat of the previous one and must not sleep.
  TheMachine().NoteActivity();
  for (;;) {
    const uint8_t status = PortIn(kInputStatusPort);
    if (status & kStatusVerticalRetrace) return;
    if (!(status & kStatusDisplayDisabled)) break;
  }
  while (!(PortIn(kInputStatusPort) & kStatusDisplayDisabled)) {
  }
}
