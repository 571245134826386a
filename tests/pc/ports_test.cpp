#include <gtest/gtest.h>

#include "pc/ports.h"
#include "support/fake_host.h"

namespace {
TEST(DacPorts, ReadAndWriteIndexesAreSeparate) {
  TestMachine test;
  PortOut(kDacWriteIndexPort, 5);
  PortOut(kDacReadIndexPort, 20);  // does not disturb the write position
  for (uint8_t value : {1, 2, 3, 4, 5, 6}) PortOut(kDacDataPort, value);
  EXPECT_EQ(test.machine.video.dac[5 * 3], 1);
  EXPECT_EQ(test.machine.video.dac[6 * 3 + 2], 6);
  // Entry 20 of mode 3's palette is brown, and reads back whole.
  EXPECT_EQ(PortIn(kDacDataPort), 42);
  EXPECT_EQ(PortIn(kDacDataPort), 21);
  EXPECT_EQ(PortIn(kDacDataPort), 0);
  EXPECT_EQ(test.machine.dac_ports.read_index, 21);
  PortOut(kDacReadIndexPort, 6);
  EXPECT_EQ(PortIn(kDacDataPort), 4);
}

TEST(DacPorts, DataIsSixBits) {
  TestMachine test;
  PortOut(kDacWriteIndexPort, 0);
  PortOut(kDacDataPort, 0xFF);
  EXPECT_EQ(test.machine.video.dac[0], 0x3F);
}

TEST(InputStatus, RetraceComesOncePerFrameAndAPollSleepsUntilItChanges) {
  TestMachine test;
  Machine& machine = test.machine;
  int retraces = 0;
  bool in_retrace = false;
  while (machine.clock.NowUs() < 1'000'000) {
    const bool now = (PortIn(kInputStatusPort) & kStatusVerticalRetrace) != 0;
    if (now && !in_retrace) ++retraces;
    in_retrace = now;
  }
  EXPECT_GE(retraces, 69);
  EXPECT_LE(retraces, 71);
}

TEST(InputStatus, NextChangeIsWhereTheStatusDiffers) {
  for (uint64_t t : {0ull, 25ull, 26ull, 13000ull, 14000ull, 14239ull}) {
    const uint64_t next = NextStatusChangeUs(t);
    EXPECT_GT(next, t);
    EXPECT_EQ(InputStatusAt(next - 1), InputStatusAt(t)) << t;
    EXPECT_NE(InputStatusAt(next), InputStatusAt(t)) << t;
  }
}
// Ports the machine has nothing behind read as an open bus, all ones, and
// writes to them leave the DAC and its indexes alone.
TEST(OtherPorts, ReadAsAnOpenBusAndIgnoreWrites) {
  TestMachine test;
  PortOut(kDacWriteIndexPort, 7);
  PortOut(kDacReadIndexPort, 3);
  for (const uint16_t port : {0x0060, 0x03C4, 0x03C6, 0x03D4}) {
    EXPECT_EQ(PortIn(port), 0xFF) << port;
    PortOut(port, 0x2A);
  }
  const auto dac = test.machine.video.dac;
  PortOut(kDacDataPort, 9);
  EXPECT_EQ(test.machine.video.dac[7 * 3], 9);
  EXPECT_EQ(PortIn(kDacDataPort), dac[3 * 3]);
}
}  // namespace
