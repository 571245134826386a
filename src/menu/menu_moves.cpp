/*
 * Moves the highlight by redrawing the old pick plain, storing the new one in the call, then
 * drawing it highlighted.
 */
#include "menu/menu_moves.h"

#include "menu/menu_bar.h"
#include "menu/menu_box.h"

void MoveToMainPick(MenuCall& call, int q) {
  DrawMainPick(call, call.MainPick, false);
  // The old list closes while MainPick still names its pick; the new one drops after the change.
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
  call.PulledDown = true;
  DrawMainPick(call, call.MainPick, true);
  DropSubMenu(call);
}

void JumpToMainPick(MenuCall& call, int q) {
  DrawMainPick(call, call.MainPick, false);
  call.MainPick = static_cast<uint8_t>(q);
  DrawMainPick(call, q, true);
}
