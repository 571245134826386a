// The VGA's DAC ports, with separate read and write indexes, and the input
// status register, paced by the clock's frame.
#include "pc/ports.h"

#include "pc/machine.h"

namespace {
// The vertical retrace takes the last lines of the frame, a horizontal
// retrace the end of every line.
constexpr uint64_t kRetraceLines = 32;
// The retrace lines close the frame, so a time within the frame is in vertical retrace exactly
// when it reaches this value.
constexpr uint64_t kRetraceStartUs = (kLinesPerFrame - kRetraceLines) * kLineUs;
constexpr uint64_t kHorizontalRetraceUs = 6;

// Each read hands out one component; the third moves the index on, so a run of entries can be read
// after setting the index once.
uint8_t ReadDacData(Machine& machine) {
  DacPorts& ports = machine.dac_ports;
  const uint8_t value = machine.video.dac[ports.read_index * 3 + ports.read_component];
  if (++ports.read_component == 3) {
    ports.read_component = 0;
    ++ports.read_index;
  }
  return value;
}

void WriteDacData(Machine& machine, uint8_t value) {
  DacPorts& ports = machine.dac_ports;
  // A DAC component has 6 bits, so the top two are dropped: 0xFF is stored as 0x3F.
  machine.video.dac[ports.write_index * 3 + ports.write_component] = value & 0x3F;
  if (++ports.write_component == 3) {
    ports.write_component = 0;
    ++ports.write_index;
  }
}
}  // namespace

uint8_t InputStatusAt(uint64_t time_us) {
  const uint64_t in_frame = time_us % kFramePeriodUs;
  if (in_frame >= kRetraceStartUs) return kStatusVerticalRetrace | kStatusDisplayDisabled;
  return (in_frame % kLineUs) >= kLineUs - kHorizontalRetraceUs ? kStatusDisplayDisabled : 0;
}

// The result is later than the given time, so a sleep until then makes progress. During vertical
// retrace both bits are set and stay so to the frame's end, whichever were asked for.
uint64_t NextStatusChangeUs(uint64_t time_us, uint8_t bits) {
  const uint64_t frame_start = time_us - time_us % kFramePeriodUs;
  const uint64_t in_frame = time_us % kFramePeriodUs;
  if (in_frame >= kRetraceStartUs) return frame_start + kFramePeriodUs;
  // Outside the vertical retrace only the display-disabled bit turns.
  if (!(bits & kStatusDisplayDisabled)) return frame_start + kRetraceStartUs;
  const uint64_t line_start = in_frame - in_frame % kLineUs;
  const uint64_t blank_start = line_start + kLineUs - kHorizontalRetraceUs;
  // Before the blanking the next edge is its start, 6 us short of the line's end; inside it, the
  // start of the next line.
  const uint64_t next = in_frame < blank_start ? blank_start : line_start + kLineUs;
  return frame_start + next;
}

uint8_t ReadPort(Machine& machine, uint16_t port) {
  switch (port) {
    case kDacDataPort:
      return ReadDacData(machine);
    case kInputStatusPort: {
      // One clock reading serves both the status and the deadline, so they describe the same
      // moment. The status returned is the one from before the sleep; the poll after it sees the
      // change.
      const uint64_t now_us = machine.clock.NowUs();
      const uint8_t status = InputStatusAt(now_us);
      if (const std::optional<uint8_t> watched = machine.QuietStatusRepeat(status)) {
        machine.Idle(NextStatusChangeUs(now_us, *watched));
      }
      return status;
    }
    default:
      return 0xFF;
  }
}

void WritePort(Machine& machine, uint16_t port, uint8_t value) {
  DacPorts& ports = machine.dac_ports;
  if (port == kDacWriteIndexPort || port == kDacDataPort) {
    machine.NoteFrameChange();
  } else {
    machine.NoteActivity();
  }
  switch (port) {
    case kDacReadIndexPort:
      ports.read_index = value;
      // Choosing an index starts again at red, dropping a triple left half read. The write side
      // keeps its own index and component.
      ports.read_component = 0;
      break;
    case kDacWriteIndexPort:
      ports.write_index = value;
      ports.write_component = 0;
      break;
    case kDacDataPort:
      WriteDacData(machine, value);
      break;
    default:
      break;
  }
}

uint8_t PortIn(uint16_t port) { return ReadPort(TheMachine(), port); }
void PortOut(uint16_t port, uint8_t value) { WritePort(TheMachine(), port, value); }
