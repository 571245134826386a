// Interrupt 16h: the keyboard BIOS over its buffer of 15 keys.
#include "pc/keyboard_bios.h"

#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/pc_facts.h"

namespace {
KeyPair ReadKeyWaiting(Machine& machine) {
  for (;;) {
    // Input is pumped before the buffer is looked at, so a key that has just arrived is taken
    // without sleeping.
    machine.ServiceInput(InputSource::Keyboard);
    if (!machine.keyboard.empty()) {
      const KeyPair key = machine.keyboard.front();
      machine.keyboard.pop_front();
      // Taking a key counts as activity, so the next status poll is not held to be a quiet repeat.
      machine.NoteActivity();
      return key;
    }
    machine.Idle(machine.NextInputDue());
  }
}

std::optional<KeyPair> PeekKey(Machine& machine) {
  machine.ServiceInput(InputSource::Keyboard);
  std::optional<KeyPair> key;
  if (!machine.keyboard.empty()) key = machine.keyboard.front();
  // Only whether a key waits is compared, not which one. The key was copied before the sleep, so
  // one arriving meanwhile is reported by the next poll.
  if (machine.QuietRepeat(PollKind::KeyStatus, key ? 1 : 0)) machine.Idle(machine.NextInputDue());
  return key;
}
}  // namespace

void KeyboardBiosService(Machine& machine, InterruptRegisters& regs) {
  switch (High(regs.AX)) {
    case 0x00: {
      const KeyPair key = ReadKeyWaiting(machine);
      regs.AX = Word(key.scan, key.ch);
      break;
    }
    case 0x01:
      if (const auto key = PeekKey(machine)) {
        regs.AX = Word(key->scan, key->ch);
        regs.Flags &= static_cast<uint16_t>(~kZeroFlag);
      } else {
        // The zero flag set means no key; AX is then left alone.
        regs.Flags |= kZeroFlag;
      }
      break;
    default:
      break;
  }
}
