#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/hosts/terminal/row_move.h"
#include "platform/hosts/terminal/terminal_colour.h"
#include "platform/hosts/terminal/text_frame.h"

// Where the 80x25 screen sits on the terminal, 0-based, and the terminal's size.
struct ScreenPlacement {
  int left = 0, top = 0;
  int terminal_columns = kTextColumns, terminal_rows = kTextRows;
};

// What the terminal shows of the 80x25 screen, and the bytes that bring it
// to a new frame: only cells that differ, moved rows through a scroll
// region (as narrow as the moved columns where the terminal has left and
// right margins), colours only where they change.
class ScreenPainter {
 public:
  explicit ScreenPainter(ColourDepth depth) : depth_(depth) {}

  // The terminal's contents are unknown (first frame, resize, resume, after
  // a picture): the next frame clears and writes every cell.
  void Forget() { cleared_ = false; }
  void Place(const ScreenPlacement& placement);
  void UseLeftRightMargins(bool use) { left_right_margins_ = use; }
  // Appends what turns the shown screen into `next`. Returns false when no
  // byte was needed.
  bool Paint(const CellGrid& next, std::string& out);
  // Puts the terminal's cursor on a cell of the screen, 0-based.
  void MoveTo(int row, int column, std::string& out);
  bool UpToDate(const CellGrid& next) const;

 private:
  int ChangedCells(const CellGrid& next) const;
  void Clear(std::string& out);
  void Scroll(const RowMove& move, std::string& out);
  void Write(int row, int column, const TerminalCell& cell, std::string& out);
  void SetPen(const TerminalCell& cell, std::string& out);

  ColourDepth depth_;
  ScreenPlacement placement_;
  bool left_right_margins_ = false;
  bool cleared_ = false;
  CellGrid shown_{};
  std::optional<TerminalCell> pen_;  // colours the terminal writes in; character unused
  std::optional<std::pair<int, int>> cursor_;  // row, column on the terminal
};

// CSI row;column H, 0-based arguments.
void AppendCursorPosition(std::string& out, int row, int column);
