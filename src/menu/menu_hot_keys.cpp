/*
 * Finds the first pick or item whose hot key is the typed letter and acts on it through the
 * drawing and move functions. A letter that matches nothing leaves the call unchanged.
 */
#include "menu/menu_hot_keys.h"

#include "menu/menu_bar.h"
#include "menu/menu_box.h"
#include "menu/menu_moves.h"

namespace {
bool IsHotKeyOf(std::string_view text, char letter) {
  uint8_t position = 0;
  return FindHotKey(text, position) == letter && position != 0;
}
}  // namespace

void HotKeyOnBar(MenuCall& call, char letter) {
  for (int p = 1; p <= call.Parsed.MainCount; ++p) {
    const MainPickEntry& entry = call.Parsed.Slots[p];
    if (!IsHotKeyOf(entry.Title.View(), letter)) continue;
    DrawMainPick(call, call.MainPick, false);
    call.MainPick = static_cast<uint8_t>(p);
    call.PulledDown = true;
    DrawMainPick(call, p, true);
    // A SubPick of 0, or one beyond this pick's list, falls back to 1: 7 becomes 1 when there are
    // three items.
    if (call.SubPick < 1 || call.SubPick > entry.ItemCount) call.SubPick = 1;
    DropSubMenu(call);
    return;
  }
}

void HotKeyInList(MenuCall& call, char letter) {
  const MainPickEntry& entry = CurrentEntry(call);
  for (int k = 1; k <= entry.ItemCount; ++k) {
    if (!IsHotKeyOf(entry.Items[k].View(), letter)) continue;
    MoveToItem(call, k);
    call.Finished = true;
    return;
  }
}
