/*
 * Places, paints and removes the drop-down box of the current main pick. Opening it works out the
 * position from the pick's item width and count and stores it in the MenuCall; painting an item
 * and closing the box both rely on that stored position. Closing puts back the saved screen below
 * the bar, mends the bar's line, and leaves the sub pick in LastItem, where the next opening finds
 * it.
 */
#include "menu/menu_box.h"

#include <string>

#include "menu/menu_bar.h"
#include "menu/menu_screen_save.h"
#include "platform/pc_facts.h"
#include "screen/screen_save.h"
#include "screen/screen_writing.h"

namespace {
void PlaceBox(MenuCall& call, const MainPickEntry& entry) {
  const MenuSettingsRecord& s = MenuSettings;
  int left = call.MainPick == 1 ? s.LeftCol + 1 : TitleColumn(call, call.MainPick) - 3;
  // With a gap below 2 a box could start left of the bar, where closing it
  // restores nothing; it starts at the bar's left edge instead.
  if (left < s.LeftCol) left = s.LeftCol;
  // Two frame columns and a mark cell on each side of the item: width 10 at column 5 ends at 18,
  // leaving 12 cells inside.
  int right = left + entry.ItemWidth + 3;
  // A box too far right slides left, keeping its width.
  if (right > kTextColumns) {
    left = kTextColumns - 3 - entry.ItemWidth;
    right = kTextColumns;
  }
  call.BoxLeft = static_cast<int16_t>(left);
  call.BoxRight = static_cast<int16_t>(right);
  call.BoxTop = static_cast<int16_t>(s.TopRow + 2 + BarFrame());
  // Three items under a top line on row 4 fill rows 5 to 7, with the bottom line on row 8.
  call.BoxBottom = static_cast<int16_t>(call.BoxTop + 1 + entry.ItemCount);
  call.BoxDrawn = true;
}

// Shadows where the box meets the bar's bottom edge.
void DrawEdgeMarks(MenuCall& call) {
  const MenuFrameCharSet& chars = call.FrameChars;
  const uint8_t shadow = MakeAttr(8, 0);
  PutMenuChar(call.BoxLeft, EdgeRow(), shadow, chars.Horizontal);
  if (call.BoxRight < call.BarRight) {
    PutMenuChar(call.BoxRight, EdgeRow(), shadow, chars.Horizontal);
  } else if (call.BoxRight == call.BarRight) {
    PutMenuChar(call.BoxRight, EdgeRow(), shadow, chars.BottomRight);
  } else {
    PutMenuChar(call.BoxRight - 1, MenuSettings.TopRow + 2, shadow, chars.BottomRight);
    PutMenuChar(call.BarRight, EdgeRow(), shadow, chars.BottomRight);
  }
}

void DrawBoxCornerHighlight(MenuCall& call) {
  const MenuFrameCharSet& chars = call.FrameChars;
  // Neither array ends in a null, so the length 2 is passed along.
  const char corner[] = {chars.TopLeft, chars.Horizontal};
  const char top[] = {chars.Horizontal, chars.Horizontal};
  PutMenuCells(call.BoxLeft, call.BoxTop, MakeAttr(15, 0), {corner, 2});
  PutMenuCells(call.BoxLeft + 2, call.BoxTop, MakeAttr(7, 0), {top, 2});
  PutMenuChar(call.BoxLeft, call.BoxTop + 1, MakeAttr(7, 0), chars.Vertical);
}
}  // namespace

void DropSubMenu(MenuCall& call) {
  MainPickEntry& entry = CurrentEntry(call);
  // Leaves before PulledDown is set, so a pick without items changes nothing.
  if (entry.ItemCount == 0) return;
  call.PulledDown = true;
  PlaceBox(call, entry);
  const MenuSettingsRecord& s = MenuSettings;
  DrawFilledFrame(call.BoxLeft, call.BoxTop, call.BoxRight, call.BoxBottom, s.FrameFore,
                  s.NormalBack, s.Style);
  DrawEdgeMarks(call);
  DrawBoxCornerHighlight(call);
  for (int k = 1; k <= entry.ItemCount; ++k) DrawSubPick(call, k, false);
  call.SubPick = entry.LastItem;
  if (call.SubPick < 1 || call.SubPick > entry.ItemCount) call.SubPick = 1;
  // Drawn last, since each DrawSubPick moves the cursor and it should rest on the highlighted
  // item.
  DrawSubPick(call, call.SubPick, true);
}

void DrawSubPick(MenuCall& call, int k, bool highlighted) {
  const MenuSettingsRecord& s = MenuSettings;
  const MenuLine& item = CurrentEntry(call).Items[k];
  const int x = call.BoxLeft + 1;
  const int y = call.BoxTop + k;
  // Only the item and the two cells around it: shorter lines leave the box's fill.
  std::string line(1, highlighted ? static_cast<char>(s.LeftMark) : ' ');
  line += item.View();
  line += highlighted ? static_cast<char>(s.RightMark) : ' ';
  if (highlighted) {
    PutMenuCells(x, y, MakeAttr(s.HiFore, s.ListHiBack), line);
  } else {
    PutMenuCells(x, y, MakeAttr(s.NormalFore, s.NormalBack), line);
    uint8_t position = 0;
    const char hot = FindHotKey(item.View(), position);
    // The mark cell takes column x, so a hot key at position 1 lands on x + 1.
    if (position != 0) PutMenuChar(x + position, y, MakeAttr(s.HotFore, s.NormalBack), hot);
  }
  PlaceCursor(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
}

// MainPick must still be the pick whose box is open, as LastItem is written to its entry.
// PulledDown is left as it was.
void CloseSubMenu(MenuCall& call) {
  const MenuSettingsRecord& s = MenuSettings;
  const uint8_t frame = MakeAttr(s.FrameFore, s.NormalBack);
  const int bar_bottom = s.TopRow + 2;
  if (call.BoxDrawn) {
    PutMenuChar(call.BoxLeft, bar_bottom, frame, call.FrameChars.Horizontal);
    if (call.BoxRight != kTextColumns)
      PutMenuChar(call.BoxRight, bar_bottom, frame, call.FrameChars.Horizontal);
  }
  // With TopRow 1, a framed bar has its bottom line on row 3 and restoring starts at row 4, hence
  // the separate mending. Unframed, it starts at row 2 and overwrites the cells just written.
  RestoreMenuRows(call, s.LeftCol, s.TopRow + 1 + 2 * BarFrame(), kTextColumns, ScreenRows);
  if (BarFrame() != 0 && call.BoxDrawn && call.BoxRight >= call.BarRight) {
    RestoreMenuRows(call, call.BarRight + 1, bar_bottom, kTextColumns, bar_bottom);
    // The corner comes last, because a box ending exactly at BarRight had a horizontal line put
    // there above.
    PutMenuChar(call.BarRight, bar_bottom, frame, call.FrameChars.BottomRight);
  }
  CurrentEntry(call).LastItem = call.SubPick;
}
