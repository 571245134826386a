#include "pc/interrupts.h"

#include <array>

#include "pc/dos_service.h"
#include "pc/keyboard_bios.h"
#include "pc/machine.h"
#include "pc/mouse_driver.h"
#include "pc/video_bios.h"

namespace {
struct InterruptService {
  uint8_t number;
  void (*serve)(Machine&, InterruptRegisters&);
  // Polls are not activity: repeating one may sleep. The other services may
  // change the screen (video BIOS calls, DOS console output, child programs).
  bool is_poll;
};

constexpr auto kServices = std::to_array<InterruptService>({
    {0x10, VideoBiosService, false},
    {0x16, KeyboardBiosService, true},
    {0x21, DosService, false},
    {0x33, MouseDriverService, true},
});
}  // namespace

bool ServeInterrupt(Machine& machine, uint8_t number, InterruptRegisters& regs) {
  for (const InterruptService& service : kServices) {
    if (service.number != number) continue;
    if (!service.is_poll) machine.NoteFrameChange();
    service.serve(machine, regs);
    return true;
  }
  return false;
}

void CallInterrupt(uint8_t number, InterruptRegisters& regs) {
  ServeInterrupt(TheMachine(), number, regs);
}
