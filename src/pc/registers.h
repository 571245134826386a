#pragma once
#include <cstdint>

#include "pc/pc_facts.h"

// The register record a software interrupt is issued with; the flags word
// comes back with the carry flag telling success or failure.
struct InterruptRegisters {
  uint16_t AX = 0, BX = 0, CX = 0, DX = 0, BP = 0, SI = 0, DI = 0, DS = 0, ES = 0,
           Flags = 0;
};

constexpr uint8_t High(uint16_t word) { return static_cast<uint8_t>(word >> 8); }
constexpr uint8_t Low(uint16_t word) { return static_cast<uint8_t>(word & 0xFF); }
constexpr uint16_t Word(uint8_t high, uint8_t low) {
  return static_cast<uint16_t>((high << 8) | low);
}
inline void SetHigh(uint16_t& word, uint8_t value) { word = Word(value, Low(word)); }
inline void SetLow(uint16_t& word, uint8_t value) { word = Word(High(word), value); }
