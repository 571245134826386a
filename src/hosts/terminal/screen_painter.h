#pragma once
#include <array>
#include <optional>
#include <string>

#include "hosts/terminal/row_move.h"
#include "hosts/terminal/terminal_colour.h"
#include "hosts/terminal/text_frame.h"

// Where the 80x25 screen sits on the terminal, 0-based, and the terminal's
// size. On a terminal of fewer rows, `top` is minus the first row shown:
// the rows above and below are not painted.
struct ScreenPlacement {
  int left = 0, top = 0;
  int terminal_columns = kTextColumns, terminal_rows = kTextRows;
};

// What the terminal shows of the 80x25 screen, and the bytes that bring it
// to a new frame: only cells that show differently (a blank's foreground
// shows nowhere), moved rows through a scroll region (as narrow as the
// moved columns where the terminal has left and right margins), and each
// row the cheaper of two ways: left to right, or one colour pair at a time,
// runs of blanks erased rather than written where the terminal erases in
// the current background.
class ScreenPainter {
 public:
  explicit ScreenPainter(ColourDepth depth) : depth_(depth) {}

  // The terminal's contents are unknown (first frame, resize, resume, after
  // a picture): the next frame clears and writes every cell.
  void Forget();
  // Something else was written to the terminal: the pen and the cursor are
  // unknown, the cells are not.
  void ForgetPenAndCursor() { state_ = {}; }
  void Place(const ScreenPlacement& placement);
  void UseLeftRightMargins(bool use) { left_right_margins_ = use; }
  // The terminal erases and scrolls in blank cells of the current
  // background colour (as all but GNU screen do), not its default one.
  void UseBackgroundErase(bool use) { background_erase_ = use; }
  // Appends what turns the shown screen into `next`. Returns false when no
  // byte was needed. Only the `changed` rows are looked at: the others are
  // taken to be those of the frame painted last (while the terminal's
  // contents are known).
  bool Paint(const CellGrid& next, const TextRows& changed, std::string& out);
  bool Paint(const CellGrid& next, std::string& out) { return Paint(next, kAllTextRows, out); }
  // Puts the terminal's cursor on a cell of the screen, 0-based.
  void MoveTo(int row, int column, std::string& out);
  bool UpToDate(const CellGrid& next, const TextRows& changed) const;
  bool UpToDate(const CellGrid& next) const { return UpToDate(next, kAllTextRows); }

  // The terminal's pen and cursor as the bytes so far leave them.
  struct State {
    std::optional<TerminalColour> foreground, background;
    std::optional<std::pair<int, int>> cursor;  // terminal row, column
  };

 private:
  void Clear(const CellGrid& next, std::string& out);
  void Scroll(const RowMove& move, const CellGrid& next, std::string& out);
  void PaintRow(int row, const CellRow& next, std::string& out);
  void PaintInOrder(int row, const CellRow& next, CellRow& shown, State& state,
                    std::string& out) const;
  void PaintByPen(int row, const CellRow& next, CellRow& shown, State& state,
                  std::string& out) const;
  void Write(int row, int column, const TerminalCell& cell, CellRow& shown, State& state,
             std::string& out) const;
  void EraseRun(int row, int column, int count, const TerminalCell& blank, CellRow& shown,
                State& state, std::string& out) const;
  void MoveTo(int row, int column, const CellRow& shown, State& state, std::string& out) const;
  void SetPen(const TerminalCell& cell, State& state, std::string& out) const;
  void SetBackground(TerminalColour colour, State& state, std::string& out) const;
  // What a cell erased now would hold.
  TerminalCell ErasedCell(const State& state) const;
  bool ReachesTerminalEdge() const;
  bool RowShown(int row) const;
  bool AllRowsShown() const;

  ColourDepth depth_;
  ScreenPlacement placement_;
  bool left_right_margins_ = false;
  bool margins_mode_on_ = false;  // DECLRMM set on the terminal
  bool background_erase_ = false;
  bool cleared_ = false;
  CellGrid shown_{};  // with every blank's foreground unseen
  CellGrid next_{};   // the frame being painted, seen so; shown_ once it is
  State state_;
};

// CSI row;column H, 0-based arguments.
void AppendCursorPosition(std::string& out, int row, int column);
