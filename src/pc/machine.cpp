#include "pc/machine.h"

#include <unistd.h>

#include <cstring>
#include <string_view>

#include "pc/host.h"
#include "pc/vector_table.h"
#include "pc/video_mode.h"

namespace {
Machine* g_bound_machine = nullptr;

// Vectors of the services the machine provides point into the BIOS segment;
// any non-zero offset will do, since the services are not x86 code.
constexpr uint16_t kBiosSegment = kBios.segment;
constexpr uint8_t kMouseVector = 0x33;

// The screen a DOS user sees when starting the reader.
void ShowDosPrompt(Machine& machine) {
  constexpr std::string_view kPrompt = "C:\\ORM>ormnews";
  auto& ram = *machine.memory;
  const uint32_t base = static_cast<uint32_t>(kColourTextSegment) << 4;
  for (std::size_t i = 0; i < kPrompt.size(); ++i) ram[base + i * 2] = kPrompt[i];
  machine.video.cursor_col = 0;
  machine.video.cursor_row = 1;
}
}  // namespace

Machine::Machine(Host& host_)
    : host(host_), memory(std::make_unique<std::array<uint8_t, kMemoryBytes>>()) {
  memory->fill(0);
  if (host.UsesVirtualClock()) clock.MakeVirtual();
  for (int vector = 0; vector < 256; ++vector) {
    WriteVector(*this, static_cast<uint8_t>(vector), {kBiosSegment, static_cast<uint16_t>(0x0100 + vector * 4)});
  }
  mouse.installed = host.HasMouse();
  if (!mouse.installed) WriteVector(*this, kMouseVector, {0, 0});
  dos.handles.fill(-1);
  SetVideoModeState(*this, 0x03);
  ShowDosPrompt(*this);
}

Machine::~Machine() {
  for (const int fd : dos.handles) {
    if (fd >= 0) close(fd);
  }
}

Machine& TheMachine() { return *g_bound_machine; }

MachineBinding::MachineBinding(Machine& machine) : previous_(g_bound_machine) {
  g_bound_machine = &machine;
}

MachineBinding::~MachineBinding() { g_bound_machine = previous_; }
