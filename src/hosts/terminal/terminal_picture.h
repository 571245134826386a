#pragma once
#include <string>
#include <string_view>

#include "hosts/terminal/terminal_colour.h"
#include "hosts/display/vga_rasteriser.h"
#include "hosts/terminal/terminal_codeset.h"

// Mode 13h pictures on a terminal: as an image where the terminal takes
// one, else as coloured block characters.
enum class PictureProtocol : uint8_t { Blocks, Kitty, Sixel, Iterm2 };

struct CellSize {
  int width_px = 0, height_px = 0;
};

// Terminal cells, 0-based.
struct PictureArea {
  int left = 0, top = 0, columns = 0, rows = 0;
  bool operator==(const PictureArea&) const = default;
};

// The largest area of the terminal that shows the picture as the monitor
// does, 4:3, centred. Cells of unknown size are taken as twice as high as wide.
PictureArea FitPicture(int terminal_columns, int terminal_rows, CellSize cell);

// The bytes that draw the frame over the area of a cleared screen; blocks
// are ASCII characters where the terminal cannot decode UTF-8.
std::string RenderPicture(const RgbImage& frame, const PictureArea& area, CellSize cell,
                          PictureProtocol protocol, ColourDepth depth,
                          TerminalCodeset codeset = TerminalCodeset::Utf8);

// What removes a picture the terminal keeps apart from its cells.
std::string_view PictureRemoval(PictureProtocol protocol);
