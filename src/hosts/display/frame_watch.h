#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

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

  bool Any() const;
  // Widens the row's span to take in columns [first, end).
  void Add(int row, int first_column, int end_column);
  std::bitset<kTextRows> ChangedRows() const;
};

// Remembers what a host shows and tells what of the machine's adapter
// differs from it: video memory, mode, DAC, attribute palette, font, cursor,
// and the blink and cursor phases where something on screen blinks.
class FrameWatch {
 public:
  FrameChange Compare(const Machine& machine, uint64_t now_us) const;
  // The machine's frame at this time is now what the host shows.
  void Take(const Machine& machine, uint64_t now_us);
  // A look at this time found nothing to draw: what is shown is still right.
  void StillShown(uint64_t now_us);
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
    uint64_t right_at_us = 0;  // when it was last found to be what the machine shows
  };
  static void Capture(const Machine& machine, uint64_t now_us, Shown& shown);
  // What of video memory, the cursor and the blink phases differs.
  static FrameChange CompareMemory(const Shown& shown, const Machine& machine, uint64_t now_us);
  std::optional<Shown> shown_;
};
