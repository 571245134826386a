#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/display/vga_rasteriser.h"
#include "pc/machine.h"

// Columns [first, end) of a text row; empty when first == end.
struct ColumnSpan {
  uint8_t first = 0, end = 0;
  bool Empty() const { return first >= end; }
  bool operator==(const ColumnSpan&) const = default;
};

// What has to be drawn again: everything, or cells of some text rows; and
// whether the DAC changed, so that every pixel may show its register in
// another colour.
struct FrameChange {
  bool whole = false;
  bool dac = false;
  std::array<ColumnSpan, kTextRows> rows{};
  // Of a text mode: the rows whose bytes changed, whatever else is drawn
  // again (the cursor's cells, blinking cells, everything).
  std::bitset<kTextRows> text_rows;

  bool Any() const;
  // Widens the row's span to take in columns [first, end).
  void Add(int row, int first_column, int end_column);
  std::bitset<kTextRows> ChangedRows() const;
  // The runs of consecutive changed rows, [first, end) each, top to bottom:
  // what a host rasterises in one piece.
  struct RowRun {
    int first, end;
  };
  std::vector<RowRun> RowRuns() const;
};

// Remembers what a host shows and tells what of the machine's adapter
// differs from it: video memory, mode, DAC, attribute palette, font, cursor,
// and the blink and cursor phases where something on screen blinks.
class FrameWatch {
 public:
  // Where the host's screen blinks the cursor itself (a terminal's), its
  // phase turns are no change.
  enum class CursorBlink : uint8_t { Drawn, ByItself };
  explicit FrameWatch(CursorBlink cursor_blink = CursorBlink::Drawn) : cursor_blink_(cursor_blink) {}

  FrameChange Compare(const Machine& machine, uint64_t now_us) const;
  // The machine's frame at this time is now what the host shows.
  void Take(const Machine& machine, uint64_t now_us);
  // A look at this time found nothing to draw: what is shown is still right.
  void StillShown(uint64_t now_us);
  // What is shown is no longer known (the host drew over it, or its screen
  // changed): the next comparison finds everything changed, and its rows
  // whose bytes changed since the last frame taken.
  void Forget();
  // The first blink or cursor phase turn after the shown frame was last
  // found right, which changes it; none while nothing shown blinks. A turn
  // not yet drawn stays due, even once the time is past it.
  std::optional<uint64_t> NextTurnUs() const;
  // The frame the machine shows at this time, for the rasteriser.
  static RasterInput Input(const Machine& machine, uint64_t now_us);

 private:
  struct Shown {
    VideoState video;
    std::array<uint8_t, kTextBytes> text{};
    std::array<uint8_t, kGraphicsBytes> pixels{};
    bool blink_on = true;   // as drawn; only tracked while some cell blinks
    bool cursor_on = true;  // as drawn; only tracked while the cursor shows
    bool any_blinking = false;
    bool cursor_shown = false;
    bool forgotten = false;
    uint64_t right_at_us = 0;  // when it was last found to be what the machine shows
  };
  void Capture(const Machine& machine, uint64_t now_us, Shown& shown) const;
  bool CursorOn(const VideoState& video, uint64_t now_us) const;
  // What of video memory, the cursor and the blink phases differs.
  FrameChange CompareMemory(const Shown& shown, const Machine& machine, uint64_t now_us) const;
  CursorBlink cursor_blink_;
  std::optional<Shown> shown_;
};
