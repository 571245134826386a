/*
 * Runs one menu call from start to finish: it parses the definition, saves the screen, draws the
 * bar, and then handles keys or idle steps until a handler sets Finished. The caller's picks are
 * held by reference, so they change while the menu runs and already hold the result when the loop
 * ends.
 */
#include "program/menu/pull_down_menu.h"

#include "program/menu/menu_bar.h"
#include "program/menu/menu_box.h"
#include "program/menu/menu_call.h"
#include "program/menu/menu_keys.h"
#include "pc/console.h"
#include "program/screen/keyboard_mouse.h"
#include "program/screen/screen_save.h"

namespace {
void EnterMenu(MenuCall& call, const MenuDefinition& definition) {
  call.FrameChars = ChooseMenuFrameChars(MenuSettings.Style);
  ParseMenuDefinition(definition, call.Parsed);
  SaveMenuScreen(call);
  if (MenuSettings.CursorOff != 0) HideCursor();
  call.Finished = false;
  if (call.MainPick == 0) call.MainPick = 1;
  DrawMenuBar(call);
  for (MainPickEntry& entry : call.Parsed.Slots.Items) entry.LastItem = 1;
  // Must follow the loop, which would reset the caller's item to 1.
  CurrentEntry(call).LastItem = call.SubPick;
  call.MenuSpinner = MenuSpinnerCodes{};
  call.PulledDown = false;
  if (MenuSettings.AlwaysDown != 0 && call.SubPick != 0) {
    DropSubMenu(call);
    // Also on a main pick without items, where no box opens.
    call.PulledDown = true;
  }
}

void TakeKey(MenuCall& call) {
  uint8_t key = ReadExtendedKey();
  if (MenuKeyHook != nullptr) MenuKeyHook(key, call.MainPick, call.PulledDown ? call.SubPick : 0);
  // The hook has seen the key in its own case; folding comes after, so a letter the hook puts in
  // is folded too.
  ActOnMenuKey(call, UpperCaseKey(key));
}

void LeaveMenu(MenuCall& call) {
  if (MenuSettings.RestoreScreen != 0) RestoreMenuScreen(call);
  FreeMenuScreen(call);
}
}  // namespace

void PullDownMenu(MenuDefinition definition, uint8_t& main_pick, uint8_t& sub_pick) {
  MenuCall call{main_pick, sub_pick};
  EnterMenu(call, definition);
  while (!call.Finished) {
    if (ConsoleKeyPressed()) {
      TakeKey(call);
    } else {
      MenuIdleStep(call);
    }
  }
  LeaveMenu(call);
}
