/*
 * Draws the viewer's scroll bar: arrows in column 80 and, in column 79, a track with a thumb one
 * row high. DrawScrollBar keeps no state and repaints the whole bar on each call, taking the
 * thumb's place from ThumbRowFor.
 */
#include "program/viewer/scroll_bar.h"

#include "program/screen/screen_writing.h"
#include "program/viewer/viewer_layout.h"

namespace {
constexpr uint8_t kArrowColumn = 80, kUpArrowRow = 1, kDownArrowRow = 25;
constexpr uint8_t kBarColumn = 79, kBarTop = 3, kBarBottom = 23;
constexpr uint8_t kArrowFore = 15, kArrowBack = 0;
constexpr uint8_t kTrackFore = 15, kTrackBack = 7;
constexpr uint8_t kThumbFore = 15, kThumbBack = 1;
constexpr char kUpArrow = 24, kDownArrow = 25, kBarChar = static_cast<char>(222);
}  // namespace

uint8_t ThumbRowFor(int16_t TopLine, uint16_t LineCount) {
  const int d = static_cast<int16_t>(LineCount - kPageStep);
  if (d <= 0) return kBarTop;
  return static_cast<uint8_t>(kBarTop + (40 * TopLine + d) / (2 * d));
}

void DrawScrollBar(int16_t TopLine, uint16_t LineCount) {
  const auto last_top = static_cast<int16_t>(LineCount - kPageStep);
  PutChar(kArrowColumn, kUpArrowRow, MakeAttr(kArrowFore, kArrowBack), TopLine == 1 ? ' ' : kUpArrow);
  PutChar(kArrowColumn, kDownArrowRow, MakeAttr(kArrowFore, kArrowBack), TopLine < last_top ? kDownArrow : ' ');
  const uint8_t ThumbRow = ThumbRowFor(TopLine, LineCount);
  for (uint8_t row = kBarTop; row <= kBarBottom; ++row) {
    if (row != ThumbRow) PutChar(kBarColumn, row, MakeAttr(kTrackFore, kTrackBack), kBarChar);
  }
  PutChar(kBarColumn, ThumbRow, MakeAttr(kThumbFore, kThumbBack), kBarChar);
}
