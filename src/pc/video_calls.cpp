/*
 * Requests video modes by issuing interrupt 10h with function 00h.
 */
#include "pc/video_calls.h"

#include "pc/interrupts.h"

void SetVideoMode(uint8_t mode) {
  InterruptRegisters regs;
  regs.AX = Word(0x00, mode);
  CallInterrupt(0x10, regs);
}
