#pragma once

// Waits, on an adapter that shows snow, until a store into the screen memory
// cannot be seen: at once in a vertical retrace, else at the start of the
// next horizontal retrace (one already under way is let pass, as it may end
// before the store).
//
// The emulated PC has no hardware interrupts that could push the store out
// of the gap, so there is nothing to mask around it.
void WaitForRetraceGap();
