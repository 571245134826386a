/*
 * Keeps a copy of the last frame a host drew and works out which cells, rows or colours of the
 * machine's present frame differ from it. Take stores the copy through Capture, Compare reads it
 * without altering it, and StillShown moves its time forward when a comparison found nothing.
 * NextTurnUs counts from that time, so a host must follow a comparison with Take or StillShown, or
 * a phase turn already past stays due. Before the first Take there is no copy: Compare then
 * reports the whole frame and NextTurnUs no turn.
 */
#include "hosts/display/frame_watch.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "pc/memory.h"
#include "pc/pc_facts.h"
#include "pc/video_mode.h"

namespace {
constexpr uint8_t kBlinkBit = 0x80;
constexpr int kRowBytes = kTextColumns * 2;

// Everything of the adapter's state but the DAC and the cursor's place.
bool SameAdapter(const VideoState& a, const VideoState& b) {
  // A difference here makes Compare ask for the whole frame; the DAC and the cursor's place are
  // left out because they are reported more narrowly.
  return a.mode == b.mode && a.attribute_palette == b.attribute_palette &&
         a.font == b.font && a.cursor_start == b.cursor_start && a.cursor_end == b.cursor_end;
}

void MarkBlinkingCells(std::span<const uint8_t> text, FrameChange& change) {
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      if (text[row * kRowBytes + column * 2 + 1] & kBlinkBit) change.Add(row, column, column + 1);
    }
  }
}

bool SameCell(const uint8_t* a, const uint8_t* b, int column) {
  return a[column * 2] == b[column * 2] && a[column * 2 + 1] == b[column * 2 + 1];
}

void MarkChangedCells(const uint8_t* now, const uint8_t* shown, int row, FrameChange& change) {
  if (std::memcmp(now, shown, kRowBytes) == 0) return;
  // The memcmp above found a difference, and that is what stops both loops inside the row. Changes
  // in columns 5 and 9 give first 5 and end 10, so the cells between are drawn again too.
  int first = 0, end = kTextColumns;
  while (SameCell(now, shown, first)) ++first;
  while (SameCell(now, shown, end - 1)) --end;
  change.Add(row, first, end);
}
std::bitset<kTextRows> ChangedBytes(const auto& shown, std::span<const uint8_t> text) {
  std::bitset<kTextRows> changed;
  for (int row = 0; row < kTextRows; ++row) {
    const std::size_t at = static_cast<std::size_t>(row) * kRowBytes;
    changed.set(row, !shown || std::memcmp(text.data() + at, shown->text.data() + at, kRowBytes) != 0);
  }
  return changed;
}
}  // namespace

bool FrameChange::Any() const {
  if (whole || dac) return true;
  for (const ColumnSpan& span : rows) {
    if (!span.Empty()) return true;
  }
  return false;
}

// A row has one span, so [2, 3) followed by [10, 11) leaves [2, 11). A row off the screen is
// ignored, which lets callers pass a cursor position unchecked.
void FrameChange::Add(int row, int first_column, int end_column) {
  if (row < 0 || row >= kTextRows || first_column >= end_column) return;
  ColumnSpan& span = rows[row];
  const auto first = static_cast<uint8_t>(std::clamp(first_column, 0, kTextColumns));
  const auto end = static_cast<uint8_t>(std::clamp(end_column, 0, kTextColumns));
  span = span.Empty() ? ColumnSpan{first, end}
                      : ColumnSpan{std::min(span.first, first), std::max(span.end, end)};
}

std::bitset<kTextRows> FrameChange::ChangedRows() const {
  std::bitset<kTextRows> changed;
  for (int row = 0; row < kTextRows; ++row) changed.set(row, !rows[row].Empty());
  return changed;
}

std::vector<FrameChange::RowRun> FrameChange::RowRuns() const {
  std::vector<RowRun> runs;
  for (int row = 0; row < kTextRows; ++row) {
    if (rows[row].Empty()) continue;
    // Changed rows 3, 4 and 7 give the runs [3, 5) and [7, 8).
    if (!runs.empty() && runs.back().end == row) {
      ++runs.back().end;
    } else {
      runs.push_back({row, row + 1});
    }
  }
  return runs;
}

RasterInput FrameWatch::Input(const Machine& machine, uint64_t now_us) {
  return {machine.video, TextCells(machine), GraphicsPixels(machine), BlinkVisible(now_us),
          CursorVisible(now_us)};
}

// A cursor that is hidden, or that the host's screen blinks, counts as on at any time, so its
// phase turns make no difference in CompareMemory.
bool FrameWatch::CursorOn(const VideoState& video, uint64_t now_us) const {
  return !CursorShown(video) || cursor_blink_ == CursorBlink::ByItself || CursorVisible(now_us);
}

void FrameWatch::Capture(const Machine& machine, uint64_t now_us, Shown& shown) const {
  shown.video = machine.video;
  const std::span<const uint8_t> text = TextCells(machine);
  std::copy(text.begin(), text.end(), shown.text.begin());
  // In a text mode the old pixels stay in the copy. They are not compared later, because a switch
  // of mode already makes SameAdapter fail.
  if (machine.video.mode == kGraphicsMode) {
    const std::span<const uint8_t> pixels = GraphicsPixels(machine);
    std::copy(pixels.begin(), pixels.end(), shown.pixels.begin());
  }
  const bool text_mode = machine.video.mode != kGraphicsMode;
  shown.any_blinking = text_mode && HasBlinkingCells(text);
  shown.cursor_shown = CursorShown(machine.video);
  shown.blink_on = !shown.any_blinking || BlinkVisible(now_us);
  shown.cursor_on = CursorOn(machine.video, now_us);
  shown.forgotten = false;
  shown.right_at_us = now_us;
}

FrameChange FrameWatch::Compare(const Machine& machine, uint64_t now_us) const {
  FrameChange change;
  if (shown_ && !shown_->forgotten && SameAdapter(shown_->video, machine.video)) {
    change = CompareMemory(*shown_, machine, now_us);
  } else {
    change.whole = true;
  }
  // Set after the branch above, since assigning CompareMemory's result replaces the whole struct.
  // A forgotten frame still has its bytes, so these rows stay exact even when everything is drawn
  // again.
  change.text_rows = ChangedBytes(shown_, TextCells(machine));
  change.dac = shown_ && machine.video.dac != shown_->video.dac;
  return change;
}

FrameChange FrameWatch::CompareMemory(const Shown& shown, const Machine& machine, uint64_t now_us) const {
  FrameChange change;
  if (machine.video.mode == kGraphicsMode) {
    const std::span<const uint8_t> pixels = GraphicsPixels(machine);
    change.whole = !std::equal(pixels.begin(), pixels.end(), shown.pixels.begin());
    return change;
  }
  const std::span<const uint8_t> text = TextCells(machine);
  for (int row = 0; row < kTextRows; ++row) {
    MarkChangedCells(text.data() + row * kRowBytes, shown.text.data() + row * kRowBytes, row, change);
  }
  const VideoState& video = machine.video;
  const bool cursor_shown = CursorShown(video);
  const bool cursor_on = CursorOn(video, now_us);
  const bool cursor_moved =
      video.cursor_col != shown.video.cursor_col || video.cursor_row != shown.video.cursor_row;
  if (cursor_shown != shown.cursor_shown || cursor_on != shown.cursor_on || cursor_moved) {
    // The old cell is marked to wipe the cursor and the new one to draw it: a move from column 5
    // to 9 of one row gives [5, 10).
    if (shown.cursor_shown) {
      change.Add(shown.video.cursor_row, shown.video.cursor_col, shown.video.cursor_col + 1);
    }
    if (cursor_shown) change.Add(video.cursor_row, video.cursor_col, video.cursor_col + 1);
  }
  const bool any_blinking = HasBlinkingCells(text);
  // Without blinking cells the phase counts as on, as in Capture, so a still screen is not drawn
  // again at each turn.
  const bool blink_on = !any_blinking || BlinkVisible(now_us);
  if (blink_on != shown.blink_on) {
    MarkBlinkingCells(text, change);
    MarkBlinkingCells(shown.text, change);
  }
  return change;
}

void FrameWatch::Take(const Machine& machine, uint64_t now_us) {
  if (!shown_) shown_.emplace(Shown{});
  Capture(machine, now_us, *shown_);
}

void FrameWatch::StillShown(uint64_t now_us) {
  // Needed when a look comes two turns late: the phase is again the one drawn, nothing differs,
  // and without this the passed turn would stay due.
  if (shown_) shown_->right_at_us = std::max(shown_->right_at_us, now_us);
}

void FrameWatch::Forget() {
  // The copy is kept for ChangedBytes to compare with; the next Take clears the flag.
  if (shown_) shown_->forgotten = true;
}

std::optional<uint64_t> FrameWatch::NextTurnUs() const {
  if (!shown_) return std::nullopt;
  const uint64_t now_us = shown_->right_at_us;
  std::optional<uint64_t> next;
  if (shown_->any_blinking) next = NextBlinkTurnUs(now_us);
  if (shown_->cursor_shown && cursor_blink_ == CursorBlink::Drawn) {
    const uint64_t cursor_turn = NextCursorTurnUs(now_us);
    next = next ? std::min(*next, cursor_turn) : cursor_turn;
  }
  return next;
}
