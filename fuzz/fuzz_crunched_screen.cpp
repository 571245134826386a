// The crunched-screen decoder: whatever the stream, nothing outside the
// 80x25 text screen of the destination may change.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "pc/memory.h"
#include "pc/pc_facts.h"
#include "program/resources/crunched_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2 || size > 0xFFFF + 2) return 0;
  // One machine for all inputs: making one costs more than the decoding.
  static HeadlessHost host(false);
  static Machine machine(host);
  static MachineBinding binding(machine);
  // The first two bytes place the destination inside the screen's segment.
  const uint16_t offset = static_cast<uint16_t>((data[0] << 8 | data[1]) % kTextBytes);
  const FarPointer destination{kColourTextSegment, offset};
  auto& memory = *machine.memory;
  static const std::vector<uint8_t> before = [] {
    std::vector<uint8_t> pattern(kMemoryBytes);
    for (std::size_t at = 0; at < pattern.size(); ++at) pattern[at] = static_cast<uint8_t>(at * 7 + 3);
    return pattern;
  }();
  std::memcpy(memory.data(), before.data(), before.size());
  UncrunchScreen(data + 2, destination, static_cast<uint16_t>(size - 2));
  const std::size_t start = static_cast<std::size_t>(kColourTextSegment) * 16 + offset;
  const std::size_t end = static_cast<std::size_t>(kColourTextSegment) * 16 + kTextBytes;
  if (std::memcmp(memory.data(), before.data(), start) != 0 ||
      std::memcmp(memory.data() + end, before.data() + end, memory.size() - end) != 0) {
    FuzzFailure("a byte outside the screen changed");
  }
  return 0;
}
