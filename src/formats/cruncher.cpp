/*
 * Turns a screen image into a stream of codes by walking each row from left to right and grouping
 * neighbouring cells that compare equal. CrunchScreen keeps track of the attribute the decoder
 * holds at each point, so a group writes only what differs from the group before it, even across a
 * row end. A row's width is settled before its first byte goes out, so a gap in the row stops the
 * work with an exception.
 */
#include "formats/cruncher.h"

#include <string>

#include "formats/crunched_codes.h"
#include "formats/format_error.h"

namespace formats {
namespace {

void EmitAttributeChange(uint8_t from, uint8_t to, std::vector<uint8_t>& out) {
  if (Foreground(from) != Foreground(to)) out.push_back(Foreground(to));
  if (Background(from) != Background(to)) {
    out.push_back(static_cast<uint8_t>(kCodeFirstBackground + Background(to)));
  }
  // The code inverts the bit instead of setting it, so `from` must be exactly what the decoder
  // holds. Going from 15 on 0 to 7 on 1 with blink unchanged writes 7, 17.
  if (Blinks(from) != Blinks(to)) out.push_back(kCodeBlink);
}

void EmitRun(uint8_t character, int cells, std::vector<uint8_t>& out) {
  out.push_back(character == ' ' ? kCodeSpaceRun : kCodeCharacterRun);
  // The count is stored less one so that 256 cells fit a byte as 255. A count of 0 would wrap to
  // 255, so callers pass 1 to 256.
  out.push_back(static_cast<uint8_t>(cells - 1));
  if (character != ' ') out.push_back(character);
}

// Cells of one character and attribute. A run costs 2 bytes for spaces and
// 3 for anything else, against 1 per cell written plainly; characters below
// 32 can only go in runs.
void EmitSameCells(uint8_t character, int cells, std::vector<uint8_t>& out) {
  const int runBytes = character == ' ' ? 2 : 3;
  const bool plainPossible = character >= kFirstCharacterByte;
  while (cells > 0) {
    const int chunk = cells < kMaxRunCells ? cells : kMaxRunCells;
    // A tie goes to plain bytes: three cells of A are written as three bytes, four become a 3-byte
    // run.
    if (plainPossible && chunk <= runBytes) {
      out.insert(out.end(), static_cast<std::size_t>(chunk), character);
    } else {
      EmitRun(character, chunk, out);
    }
    cells -= chunk;
  }
}

int WrittenWidth(const ScreenImage& image, int row) {
  int width = 0;
  while (width < kTextColumns && image.Cells[CellIndex(width + 1, row)].Written) ++width;
  // Column width + 1 is already known to be unwritten, so the search for stray cells starts one
  // further on.
  for (int column = width + 2; column <= kTextColumns; ++column) {
    if (image.Cells[CellIndex(column, row)].Written) {
      throw FormatError("row " + std::to_string(row) + ", column " + std::to_string(column) +
                        ": written after the unwritten cell in column " +
                        std::to_string(width + 1) + "; a stream cannot skip cells");
    }
  }
  return width;
}

}  // namespace

std::vector<uint8_t> CrunchScreen(const ScreenImage& image, const CrunchOptions& options) {
  std::vector<uint8_t> out;
  out.push_back(Foreground(options.LeadAttribute));
  out.push_back(static_cast<uint8_t>(kCodeFirstBackground + Background(options.LeadAttribute)));
  if (Blinks(options.LeadAttribute)) out.push_back(kCodeBlink);
  uint8_t attribute = options.LeadAttribute;

  for (int row = 1; row <= kTextRows; ++row) {
    const int width = WrittenWidth(image, row);
    int column = 1;
    while (column <= width) {
      const ImageCell& first = image.Cells[CellIndex(column, row)];
      int cells = 1;
      while (column + cells <= width && image.Cells[CellIndex(column + cells, row)] == first) ++cells;
      EmitAttributeChange(attribute, first.Attribute, out);
      attribute = first.Attribute;
      EmitSameCells(first.Character, cells, out);
      column += cells;
    }
    // Rows with no written cells get this code too, so the rows below keep their place.
    out.push_back(kCodeNextRow);
  }
  return out;
}

}  // namespace formats
