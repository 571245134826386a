/*
 * Converts between a raw text-screen dump and a ScreenImage, cell n taking bytes 2n and 2n + 1
 * both ways. A dump has no mark for an unwritten cell, so such cells go out as two zero bytes.
 */
#include "formats/screen_dump.h"

#include <string>

#include "formats/format_error.h"

namespace formats {

ScreenImage ScreenFromDump(std::span<const uint8_t> dump, const DumpReading& reading) {
  if (dump.size() != static_cast<std::size_t>(kTextBytes)) {
    throw FormatError("a screen dump is " + std::to_string(kTextBytes) + " bytes, this is " +
                      std::to_string(dump.size()));
  }
  ScreenImage image;
  for (int cell = 0; cell < kTextCells; ++cell) {
    const auto at = static_cast<std::size_t>(cell) * 2;
    image.Cells[static_cast<std::size_t>(cell)] = ImageCell{dump[at], dump[at + 1], true};
  }
  if (reading.TrailingNulsUnwritten) {
    for (int row = 1; row <= kTextRows; ++row) {
      // Goes leftward from the row's end and stops at the first cell with a non-zero byte, so a
      // zero pair further left stays written.
      for (int column = kTextColumns; column >= 1; --column) {
        ImageCell& cell = image.Cells[CellIndex(column, row)];
        if (cell.Character != 0 || cell.Attribute != 0) break;
        cell.Written = false;
      }
    }
  }
  return image;
}

ScreenDump DumpFromScreen(const ScreenImage& image) {
  // Starts as zeros, which is what the cells skipped below leave behind.
  ScreenDump dump{};
  for (int cell = 0; cell < kTextCells; ++cell) {
    const ImageCell& source = image.Cells[static_cast<std::size_t>(cell)];
    if (!source.Written) continue;
    const auto at = static_cast<std::size_t>(cell) * 2;
    dump[at] = source.Character;
    dump[at + 1] = source.Attribute;
  }
  return dump;
}

}  // namespace formats
