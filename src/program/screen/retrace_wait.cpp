/*
 * Polls the input status port until a store into screen memory would go unseen.
 */
#include "program/screen/retrace_wait.h"

#include "pc/ports.h"

void WaitForRetraceGap() {
  for (;;) {
    const uint8_t status = PortIn(kInputStatusPort);
    if (status & kStatusVerticalRetrace) return;
    if (!(status & kStatusDisplayDisabled)) break;
  }
  while (!(PortIn(kInputStatusPort) & kStatusDisplayDisabled)) {
  }
}
