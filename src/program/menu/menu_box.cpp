/*
 * Opens, redraws and closes the drop-down box under the menu bar and moves the highlight.
 * DropSubMenu places the box through PlaceBox, then paints frame, edge marks and items;
 * CloseSubMenu restores the rows below the bar and remembers the item. MenuCall carries the state
 * between calls: MainPick and SubPick name the highlight, and PulledDown tells MoveToMainPick
 * whether a list follows it.
 */
#include "program/menu/menu_box.h"

#include <string>

#include "program/menu/menu_bar.h"
#include "program/menu/menu_keys.h"
#include "pc/console.h"
#include "pc/pc_facts.h"
#include "program/screen/screen_save.h"
#include "program/screen/screen_writing.h"

namespace {
constexpr uint32_t kIdleDelayMs = 25;

void PlaceBox(MenuCall& call, const MainPickEntry& entry) {
  const MenuSettingsRecord& s = MenuSettings;
  int left = call.MainPick == 1 ? s.LeftCol + 1 : TitleColumn(call, call.MainPick) - 3;
  // With a gap below 2 a box could start left of the bar, where closing it
  // restores nothing; it starts at the bar's left edge instead.
  if (left < s.LeftCol) left = s.LeftCol;
  // The 3 covers a marker cell on each side of the item and the right edge. An item width of 20
  // starting at column 70 would end at 93, so the box moves to columns 57 to 80.
  int right = left + entry.ItemWidth + 3;
  if (right > kTextColumns) {
    left = kTextColumns - 3 - entry.ItemWidth;
    right = kTextColumns;
  }
  call.BoxLeft = static_cast<int16_t>(left);
  call.BoxRight = static_cast<int16_t>(right);
  call.BoxTop = static_cast<int16_t>(s.TopRow + 2 + BarFrame());
  call.BoxBottom = static_cast<int16_t>(call.BoxTop + 1 + entry.ItemCount);
  call.BoxDrawn = true;
}

// Shades the bar's edge where the box hangs from it; the marks differ with the box's right side
// ending before, at or beyond the bar's. CloseSubMenu has to mend them.
void DrawEdgeMarks(MenuCall& call) {
  const MenuFrameCharSet& chars = call.FrameChars;
  const uint8_t shadow = MakeAttr(kShadowFore, kShadowBack);
  PutChar(call.BoxLeft, EdgeRow(), shadow, chars.Horizontal);
  if (call.BoxRight < call.BarRight) {
    PutChar(call.BoxRight, EdgeRow(), shadow, chars.Horizontal);
  } else if (call.BoxRight == call.BarRight) {
    PutChar(call.BoxRight, EdgeRow(), shadow, chars.BottomRight);
  } else {
    PutChar(call.BoxRight - 1, MenuSettings.TopRow + 2, shadow, chars.BottomRight);
    PutChar(call.BarRight, EdgeRow(), shadow, chars.BottomRight);
  }
}

// The codes wrap round between kSpinnerFirstCode and kSpinnerLastCode; the left spinner runs
// forward and the right one backward.
uint8_t SpinForward(uint8_t code) {
  return code >= kSpinnerLastCode ? kSpinnerFirstCode : code + 1;
}
uint8_t SpinBackward(uint8_t code) {
  return code <= kSpinnerFirstCode ? kSpinnerLastCode : code - 1;
}
}  // namespace

void DropSubMenu(MenuCall& call) {
  MainPickEntry& entry = CurrentEntry(call);
  // Returns before anything is drawn and leaves PulledDown as it was, so a pick without items does
  // not stop the next one from opening its list.
  if (entry.ItemCount == 0) return;
  call.PulledDown = true;
  PlaceBox(call, entry);
  const MenuSettingsRecord& s = MenuSettings;
  DrawFilledFrame(call.BoxLeft, call.BoxTop, call.BoxRight, call.BoxBottom, s.FrameFore,
                  s.NormalBack, s.Style);
  DrawEdgeMarks(call);
  DrawCornerHighlight(call, call.BoxLeft, call.BoxTop);
  for (int k = 1; k <= entry.ItemCount; ++k) DrawSubPick(call, k, false);
  call.SubPick = entry.LastItem;
  if (call.SubPick < 1 || call.SubPick > entry.ItemCount) call.SubPick = 1;
  // Last, so that the cursor rests on the highlighted item.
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
    PutCells(x, y, MakeAttr(s.HiFore, s.ListHiBack), line);
  } else {
    PutCells(x, y, MakeAttr(s.NormalFore, s.NormalBack), line);
    uint8_t position = 0;
    const char hot = FindHotKey(item.View(), position);
    // The marker cell comes before the item, so the 1-based position needs no -1 here, unlike on
    // the bar.
    if (position != 0) PutChar(x + position, y, MakeAttr(s.HotFore, s.NormalBack), hot);
  }
  PlaceCursor(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
}

void CloseSubMenu(MenuCall& call) {
  const MenuSettingsRecord& s = MenuSettings;
  const uint8_t frame = MakeAttr(s.FrameFore, s.NormalBack);
  const int bar_bottom = s.TopRow + 2;
  if (call.BoxDrawn) {
    PutChar(call.BoxLeft, bar_bottom, frame, call.FrameChars.Horizontal);
    if (call.BoxRight != kTextColumns) PutChar(call.BoxRight, bar_bottom, frame, call.FrameChars.Horizontal);
  }
  // Restores from LeftCol to the screen's last column and row, which is why PlaceBox keeps the box
  // from starting further left.
  RestoreMenuRows(call, s.LeftCol, s.TopRow + 1 + 2 * BarFrame(), kTextColumns, ScreenRows);
  // A box reaching the bar's right edge or beyond leaves marks past the bar's corner. The row
  // right of the bar is restored after the horizontal above was drawn, which also wipes one that
  // fell outside the bar.
  if (BarFrame() != 0 && call.BoxDrawn && call.BoxRight >= call.BarRight) {
    RestoreMenuRows(call, call.BarRight + 1, bar_bottom, kTextColumns, bar_bottom);
    PutChar(call.BarRight, bar_bottom, frame, call.FrameChars.BottomRight);
  }
  CurrentEntry(call).LastItem = call.SubPick;
}

void MoveToMainPick(MenuCall& call, int q) {
  DrawMainPick(call, call.MainPick, false);
  // Must come before MainPick changes: CloseSubMenu stores SubPick in the entry MainPick names,
  // and would otherwise overwrite the new pick's LastItem.
  if (call.PulledDown) CloseSubMenu(call);
  call.MainPick = static_cast<uint8_t>(q);
  DrawMainPick(call, q, true);
  if (call.PulledDown) DropSubMenu(call);
}

void MoveToItem(MenuCall& call, int k) {
  DrawSubPick(call, call.SubPick, false);
  call.SubPick = static_cast<uint8_t>(k);
  DrawSubPick(call, k, true);
}

void OpenList(MenuCall& call) {
  // Set here as well as in DropSubMenu, so that the menu counts as pulled down even on a pick
  // without items.
  call.PulledDown = true;
  DrawMainPick(call, call.MainPick, true);
  DropSubMenu(call);
}

// Touches neither the box nor PulledDown, so an open list would stay on the screen under the wrong
// title.
void JumpToMainPick(MenuCall& call, int q) {
  DrawMainPick(call, call.MainPick, false);
  call.MainPick = static_cast<uint8_t>(q);
  DrawMainPick(call, q, true);
}

void MenuIdleStep(MenuCall& call) {
  ConsoleDelay(kIdleDelayMs);
  // The spinners advance even with no box shown, so a box opened later picks them up wherever they
  // have got to.
  call.MenuSpinner.Left = SpinForward(call.MenuSpinner.Left);
  call.MenuSpinner.Right = SpinBackward(call.MenuSpinner.Right);
  if (!BoxShown(call)) return;
  const int row = call.BoxTop + call.SubPick;
  const uint8_t spinner = MakeAttr(kSpinnerFore, kSpinnerBack);
  // The cell DrawSubPick fills with LeftMark, so redrawing the item replaces this spinner.
  PutChar(call.BoxLeft + 1, row, spinner, static_cast<char>(call.MenuSpinner.Left));
  PutChar(call.BoxRight - 1, row, spinner, static_cast<char>(call.MenuSpinner.Right));
}
