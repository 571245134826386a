#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// An 80x25 text screen as the artwork tools see it. A cell that an image
// leaves unwritten keeps whatever the screen held before it was painted.
namespace formats {

// The shape of the VGA's text screen, which the screens are drawn for.
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kTextCells = kTextColumns * kTextRows;
constexpr int kTextBytes = kTextCells * 2;  // a character and an attribute byte a cell

struct ImageCell {
  uint8_t Character = 0;
  uint8_t Attribute = 0;  // bits 0-3 foreground, 4-6 background, 7 blink
  bool Written = false;
  bool operator==(const ImageCell&) const = default;
};

struct ScreenImage {
  std::array<ImageCell, kTextCells> Cells{};
  bool operator==(const ScreenImage&) const = default;
};

// Column and row from 1, as the screen layouts count them.
constexpr std::size_t CellIndex(int column, int row) {
  return static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1));
}

constexpr uint8_t Foreground(uint8_t attribute) { return attribute & 0x0F; }
constexpr uint8_t Background(uint8_t attribute) { return (attribute >> 4) & 0x07; }
constexpr bool Blinks(uint8_t attribute) { return (attribute & 0x80) != 0; }
constexpr uint8_t MakeAttribute(uint8_t foreground, uint8_t background, bool blink = false) {
  return static_cast<uint8_t>((blink ? 0x80 : 0) | ((background & 0x07) << 4) | (foreground & 0x0F));
}

}  // namespace formats
