/*
 * Lays out and paints the menu's top bar. Titles stand side by side with MenuSettings.Gap blanks
 * between them, and DrawMenuBar and TitleColumn have to agree on that spacing. Picks count from 1.
 */
#include "program/menu/menu_bar.h"

#include "program/menu/menu_keys.h"
#include "pc/pc_facts.h"
#include "program/screen/screen_save.h"
#include "program/screen/screen_writing.h"

namespace {
int TitleLength(MenuCall& call, int p) { return call.Parsed.Slots[p].Title.Length; }
}  // namespace

// Covers four cells along the top and one below the corner, so it has to be drawn after the frame
// it brightens.
void DrawCornerHighlight(MenuCall& call, int x, int y) {
  const MenuFrameCharSet& chars = call.FrameChars;
  const char corner[] = {chars.TopLeft, chars.Horizontal};
  const char top[] = {chars.Horizontal, chars.Horizontal};
  PutCells(x, y, MakeAttr(kCornerBrightFore, kCornerBrightBack), {corner, 2});
  PutCells(x + 2, y, MakeAttr(kCornerFadeFore, kCornerFadeBack), {top, 2});
  PutChar(x, y + 1, MakeAttr(kCornerFadeFore, kCornerFadeBack), chars.Vertical);
}

// With LeftCol 1, Gap 2 and a first title of 4 letters, pick 1 starts at column 4 and pick 2 at
// 10.
int TitleColumn(MenuCall& call, int p) {
  int column = MenuSettings.LeftCol + MenuSettings.Gap + 1;
  for (int i = 1; i < p; ++i) column += TitleLength(call, i) + MenuSettings.Gap;
  return column;
}

void DrawMenuBar(MenuCall& call) {
  // Continuing that example with a second title of 5 letters, the width is 3 + 6 + 7 = 16 and the
  // right edge falls on column 17, two blanks past the last title.
  int width = MenuSettings.Gap + 1;
  for (int i = 1; i <= call.Parsed.MainCount; ++i) width += MenuSettings.Gap + TitleLength(call, i);
  call.BarWidth = static_cast<int16_t>(width);
  call.BarRight = static_cast<int16_t>(MenuSettings.LeftCol + width);
  if (call.BarRight > kTextColumns) MenuError(kMenuErrorBarTooWide);

  const MenuSettingsRecord& s = MenuSettings;
  if (BarFrame() != 0) {
    DrawFilledFrame(s.LeftCol, s.TopRow, call.BarRight, static_cast<int16_t>(s.TopRow + 2),
                    s.FrameFore, s.NormalBack, s.Style);
  } else {
    BlankRect(s.LeftCol, s.TopRow, call.BarRight, s.TopRow, s.FrameFore, s.NormalBack);
  }
  for (int p = 1; p <= call.Parsed.MainCount; ++p) DrawMainPick(call, p, false);
  // Drawn after the plain titles, so that the cursor DrawMainPick places ends on the current pick.
  DrawMainPick(call, call.MainPick, true);
  DrawCornerHighlight(call, kBarCornerColumn, kBarCornerRow);
}

void DrawMainPick(MenuCall& call, int p, bool highlighted) {
  const MenuSettingsRecord& s = MenuSettings;
  const MenuLine& title = call.Parsed.Slots[p].Title;
  const int x = TitleColumn(call, p);
  if (highlighted) {
    PutCells(x, BarRow(), MakeAttr(s.HiFore, s.BarHiBack), title.View());
  } else {
    PutCells(x, BarRow(), MakeAttr(s.NormalFore, s.NormalBack), title.View());
    uint8_t position = 0;
    const char hot = FindHotKey(title.View(), position);
    // FindHotKey counts positions from 1, with 0 for no hot key, hence the -1.
    if (position != 0) PutChar(x + position - 1, BarRow(), MakeAttr(s.HotFore, s.NormalBack), hot);
  }
  PlaceCursor(static_cast<uint8_t>(x), static_cast<uint8_t>(BarRow()));
}
