#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/host.h"
#include "hosts/display/draw_pacing.h"
#include "hosts/display/paced_wait.h"
#include "hosts/display/program_font.h"
#include "hosts/terminal/screen_painter.h"
#include "hosts/terminal/terminal_capabilities.h"
#include "hosts/terminal/terminal_picture.h"
#include "hosts/terminal/terminal_session.h"
#include "hosts/terminal/terminal_codeset.h"

struct TerminalHostOptions {
  int input_fd = 0;
  int output_fd = 1;
  bool mouse = true;
  TerminalEnvironment environment;
  std::optional<ProgramFont> font;  // its glyphs are shown as its own shapes
  TerminalCodeset codeset = TerminalCodeset::Utf8;
};

// Shows the emulated PC in a terminal: the text screen centred, cell by
// changed cell, pictures through libchafa; keys and mouse reports become
// BIOS key pairs and mouse-driver motion. The clock is real.
class TerminalHost : public Host, private PacedScreen {
 public:
  explicit TerminalHost(const TerminalHostOptions& options);
  bool HasMouse() const override { return mouse_; }
  bool UsesVirtualClock() const override { return false; }
  void Present(Machine& machine) override;
  void PumpInput(Machine& machine) override;
  void WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) override;
  void Finish(Machine& machine) override;
  std::string FinalScreenForOutput(std::string utf8) const override;
  // On the line below the screen, where the terminal has one.
  bool ShowStatus(const std::string& text) override;

 private:
  bool TakeInput(Machine& machine) override;
  void DrawDue(Machine& machine) override { Draw(machine); }
  // Also wakes for a lone Esc's timeout, a resize or a stop.
  void SleepUpTo(Machine& machine, std::optional<uint64_t> left_us) override;

  void AppendStatusLine(std::string& frame);
  enum class Showing : uint8_t { Nothing, Text, Picture, Notice };

  void EnsureStarted();
  void HandleSignals();
  void MeasureTerminal();
  void Draw(Machine& machine);
  void DrawText(Machine& machine, const FrameChange& change, uint64_t now_us);
  void DrawPicture(Machine& machine);
  void DrawNotice();
  // Too small for even a band of the text screen: the notice shows, and
  // keys typed wait for the terminal to grow (the machine shows a text mode).
  bool TooSmallForText() const;
  bool HoldingInput(const Machine& machine) const;
  void Send(std::string& frame);
  // When what was read must be taken as typed, though a sequence it begins
  // is cut off.
  std::optional<uint64_t> EscapeTimeoutUs(const Machine& machine) const;
  bool ReadAvailable(uint64_t now_us);
  // True when the machine was handed a key or the mouse changed.
  bool DeliverInput(Machine& machine);
  bool HandleMouse(Machine& machine, const MouseEvent& mouse);
  // The characters the terminal is to show for the font's shapes.
  const std::array<char32_t, 256>& ShapesToShow(const std::array<char32_t, 256>& font_shapes);

  TerminalSession session_;
  TerminalEnvironment environment_;
  TerminalCapabilities capabilities_;
  std::optional<ProgramFont> font_;
  bool mouse_;
  TerminalCodeset codeset_;
  // Without UTF-8: the font's shapes through the ASCII stand-ins, and whose.
  std::array<char32_t, 256> ascii_shapes_{};
  const std::array<char32_t, 256>* ascii_shapes_of_ = nullptr;
  bool started_ = false;
  ScreenPainter painter_;
  CellGrid next_{};
  // The characters of the font's shapes on the terminal: others draw every
  // row anew.
  const std::array<char32_t, 256>* shown_unicode_ = nullptr;

  int terminal_columns_ = kTextColumns, terminal_rows_ = kTextRows;
  std::string status_;          // shown below the screen; empty: nothing
  bool status_unshown_ = false;  // to be written with the next frame
  CellSize cell_size_;
  Showing showing_ = Showing::Nothing;
  // The terminal blinks the cursor itself.
  DrawPacing pacing_{kDrawIntervalUs, FrameWatch::CursorBlink::ByItself};
  ScreenPlacement placement_;
  int first_row_shown_ = 0;  // of the text screen, on a terminal of fewer rows
  bool held_input_dropped_ = false;  // typed while the notice showed, past what is kept
  std::optional<std::pair<int, int>> cursor_shown_;  // row, column of the visible cursor
  int cursor_shape_ = 0;
  PictureProtocol picture_protocol_ = PictureProtocol::Blocks;

  bool input_ready_ = false;    // the wait found input to read
  std::vector<uint8_t> input_;  // read, not yet parsed
  uint64_t last_input_us_ = 0;
  std::optional<std::pair<int, int>> mouse_cell_;  // column, row of the last report
};

// The terminal's size in cells and, where it tells, its cells' size in pixels.
struct TerminalSize {
  int columns = 0, rows = 0;
  CellSize cell;
};
std::optional<TerminalSize> QueryTerminalSize(int fd);
