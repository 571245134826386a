#pragma once
#include <cstdint>

class Machine;

constexpr uint16_t kDacReadIndexPort = 0x3C7;
constexpr uint16_t kDacWriteIndexPort = 0x3C8;
constexpr uint16_t kDacDataPort = 0x3C9;
constexpr uint16_t kInputStatusPort = 0x3DA;
constexpr uint8_t kStatusDisplayDisabled = 0x01;
constexpr uint8_t kStatusVerticalRetrace = 0x08;

// I/O ports of the bound machine.
uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t value);

uint8_t ReadPort(Machine& machine, uint16_t port);
void WritePort(Machine& machine, uint16_t port, uint8_t value);

// The input status register's bits at a moment of the frame, and when the
// given bits of it next change.
constexpr uint8_t kStatusBits = kStatusDisplayDisabled | kStatusVerticalRetrace;
uint8_t InputStatusAt(uint64_t time_us);
uint64_t NextStatusChangeUs(uint64_t time_us, uint8_t bits = kStatusBits);
