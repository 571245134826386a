#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "pc/pc_facts.h"

// An 80x25 text screen of character and attribute cells, for the tests of
// what reads the reader's screens: blanks in light grey on black until
// written. Columns and rows from 0.
class CellScreen {
 public:
  CellScreen() {
    for (int at = 0; at < kTextBytes; at += 2) {
      bytes_[at] = ' ';
      bytes_[at + 1] = 0x07;
    }
  }
  // Code page 437 bytes from a cell rightwards, in one attribute.
  CellScreen& Put(int column, int row, std::string_view text, uint8_t attribute = 0x07) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const uint16_t at = TextCellOffset(column + static_cast<int>(i), row);
      bytes_[at] = static_cast<uint8_t>(text[i]);
      bytes_[at + 1] = attribute;
    }
    return *this;
  }
  // One character down a column, rows first to last.
  CellScreen& PutDown(int column, int first_row, int last_row, uint8_t character,
                      uint8_t attribute = 0x07) {
    const char text[] = {static_cast<char>(character)};
    for (int row = first_row; row <= last_row; ++row) Put(column, row, {text, 1}, attribute);
    return *this;
  }
  // The attribute of `count` cells from a cell rightwards, their characters kept.
  CellScreen& Colour(int column, int row, int count, uint8_t attribute) {
    for (int i = 0; i < count; ++i) bytes_[TextCellOffset(column + i, row) + 1] = attribute;
    return *this;
  }
  std::span<const uint8_t> Span() const { return bytes_; }
  // Stores every cell into the colour text screen of the bound machine.
  void Poke() const;

 private:
  std::array<uint8_t, kTextBytes> bytes_{};
};
