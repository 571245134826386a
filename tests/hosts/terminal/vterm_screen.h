#pragma once
#include <vterm.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/terminal/terminal_colour.h"

// A terminal in memory (libvterm), to read back what the terminal host writes.
class VtermScreen {
 public:
  struct Cell;
  // Every cell and the screen in use, at one moment.
  struct State;

  VtermScreen(int rows, int columns);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void Feed(std::string_view bytes);
  void Resize(int rows, int columns);

  struct Cell {
    char32_t character = U' ';
    Rgb8 foreground, background;
    bool default_background = true;
    int foreground_index = -1, background_index = -1;  // palette colours; -1 for RGB
  };
  Cell At(int row, int column) const;  // 0-based
  State Capture() const;
  std::string RowText(int row) const;  // UTF-8, trailing blanks cut
  std::string Text() const;            // all rows, trailing blank rows cut

  bool AlternateScreen() const { return alternate_screen_; }
  bool CursorVisible() const { return cursor_visible_; }
  int MouseMode() const { return mouse_mode_; }  // VTERM_PROP_MOUSE_*
  const std::string& Title() const { return title_; }
  std::pair<int, int> CursorPosition() const;     // row, column
  // What the terminal answered to the queries it was sent.
  std::string TakeAnswers();
  int rows() const { return rows_; }
  int columns() const { return columns_; }

 private:
  static int OnTermProp(VTermProp prop, VTermValue* value, void* user);
  static void OnOutput(const char* bytes, std::size_t length, void* user);

  VTerm* vterm_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  int rows_, columns_;
  bool alternate_screen_ = false;
  bool cursor_visible_ = true;
  int mouse_mode_ = 0;
  std::string title_;
  std::string answers_;
  std::string pending_;
};

struct VtermScreen::State {
  bool alternate_screen = false;
  int rows = 0, columns = 0;
  std::vector<Cell> cells;
  const Cell& At(int row, int column) const {
    return cells[static_cast<std::size_t>(row * columns + column)];
  }
};
