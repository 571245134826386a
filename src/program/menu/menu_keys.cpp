/*
 * Turns one key into a change of the menu call. A letter is matched against the capitals in the
 * titles or items, and other codes are looked up in a table with one handler for the bar and one
 * for the open list, PulledDown deciding between them. Handlers move the picks through the bar and
 * box functions or set Finished, which ends the loop in PullDownMenu.
 */
#include "program/menu/menu_keys.h"

#include <array>

#include "program/menu/menu_bar.h"
#include "program/menu/menu_box.h"
#include "program/screen/keyboard_mouse.h"

namespace {
int MainCountOf(MenuCall& call) { return call.Parsed.MainCount; }

void Nothing(MenuCall&) {}

void ChooseOnBar(MenuCall& call) {
  if (CurrentItemCount(call) > 0) {
    OpenList(call);
    return;
  }
  call.SubPick = 0;
  call.Finished = true;
}

void ChooseInList(MenuCall& call) {
  // PulledDown can also be set on a main pick without items, where the sub pick may be 1 or more,
  // so 0 is stored to report that no item was chosen.
  if (CurrentItemCount(call) == 0) call.SubPick = 0;
  call.Finished = true;
}

// Main pick 0 tells the caller that the user left without a choice. With AllowEsc 0 the key does
// nothing.
void Leave(MenuCall& call) {
  if (MenuSettings.AllowEsc == 0) return;
  call.MainPick = 0;
  call.Finished = true;
}

// With AlwaysDown set, this key leaves the whole menu from the list, if AllowEsc permits;
// otherwise it only closes the list, whatever AllowEsc says.
void EscapeInList(MenuCall& call) {
  if (MenuSettings.AlwaysDown != 0) {
    Leave(call);
    return;
  }
  call.PulledDown = false;
  CloseSubMenu(call);
  DrawMenuBar(call);
}

// Arrow keys wrap round; the mouse stops at the ends.
void NextMainWrapping(MenuCall& call) {
  // With five main picks, 5 goes to 1 and 2 goes to 3.
  MoveToMainPick(call, call.MainPick >= MainCountOf(call) ? 1 : call.MainPick + 1);
}
void PreviousMainWrapping(MenuCall& call) {
  MoveToMainPick(call, call.MainPick <= 1 ? MainCountOf(call) : call.MainPick - 1);
}
void NextMainStopping(MenuCall& call) {
  if (call.MainPick < MainCountOf(call)) MoveToMainPick(call, call.MainPick + 1);
}
void PreviousMainStopping(MenuCall& call) {
  if (call.MainPick > 1) MoveToMainPick(call, call.MainPick - 1);
}

void OpenIfItems(MenuCall& call) {
  if (CurrentItemCount(call) > 0) OpenList(call);
}

void NextItemWrapping(MenuCall& call) {
  const int n = CurrentItemCount(call);
  if (n > 0) MoveToItem(call, call.SubPick >= n ? 1 : call.SubPick + 1);
}
void PreviousItemWrapping(MenuCall& call) {
  const int n = CurrentItemCount(call);
  // Sub pick 0 counts as the first item here, so moving up from it also lands on the last.
  if (n > 0) MoveToItem(call, call.SubPick <= 1 ? n : call.SubPick - 1);
}
void NextItemStopping(MenuCall& call) {
  if (CurrentItemCount(call) > 0 && call.SubPick < CurrentItemCount(call)) {
    MoveToItem(call, call.SubPick + 1);
  }
}
void PreviousItemStopping(MenuCall& call) {
  if (CurrentItemCount(call) > 0 && call.SubPick > 1) MoveToItem(call, call.SubPick - 1);
}

void FirstMainOnBar(MenuCall& call) { JumpToMainPick(call, 1); }
void LastMainOnBar(MenuCall& call) { JumpToMainPick(call, MainCountOf(call)); }

// In a list of a main pick without items Home and End jump along the bar
// and open the list found there.
void FirstItemInList(MenuCall& call) {
  if (CurrentItemCount(call) > 0) {
    MoveToItem(call, 1);
    return;
  }
  FirstMainOnBar(call);
  DropSubMenu(call);
}
void LastItemInList(MenuCall& call) {
  if (CurrentItemCount(call) > 0) {
    MoveToItem(call, CurrentItemCount(call));
    return;
  }
  LastMainOnBar(call);
  DropSubMenu(call);
}

using MenuKeyHandler = void (*)(MenuCall&);
struct MenuKeyAction {
  uint8_t Code;
  MenuKeyHandler OnBar;
  MenuKeyHandler InList;
};

constexpr auto kMenuKeyMap = std::to_array<MenuKeyAction>({
    {KeyEnter, ChooseOnBar, ChooseInList},
    {KeyLeftButton, ChooseOnBar, ChooseInList},
    {KeyEsc, Leave, EscapeInList},
    {KeyRightButton, Leave, EscapeInList},
    {KeyRight, NextMainWrapping, NextMainWrapping},
    {KeyLeft, PreviousMainWrapping, PreviousMainWrapping},
    {KeyMouseRight, NextMainStopping, NextMainStopping},
    {KeyMouseLeft, PreviousMainStopping, PreviousMainStopping},
    {KeyDown, OpenIfItems, NextItemWrapping},
    {KeyMouseDown, OpenIfItems, NextItemStopping},
    {KeyUp, Nothing, PreviousItemWrapping},
    {KeyMouseUp, Nothing, PreviousItemStopping},
    {KeyHome, FirstMainOnBar, FirstItemInList},
    {KeyEnd, LastMainOnBar, LastItemInList},
});

bool IsLetter(uint8_t key) { return key >= 'A' && key <= 'Z'; }

// A text without a capital gives a space, which is no letter.
bool IsHotKeyOf(std::string_view text, char letter) {
  uint8_t position = 0;
  return FindHotKey(text, position) == letter;
}

void HotKeyOnBar(MenuCall& call, char letter) {
  for (int p = 1; p <= call.Parsed.MainCount; ++p) {
    const MainPickEntry& entry = call.Parsed.Slots[p];
    if (!IsHotKeyOf(entry.Title.View(), letter)) continue;
    DrawMainPick(call, call.MainPick, false);
    call.MainPick = static_cast<uint8_t>(p);
    call.PulledDown = true;
    DrawMainPick(call, p, true);
    // The sub pick may come from a longer list: 5 is kept for a list of six items but becomes 1
    // for a list of three. A pick without items also ends up with 1.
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
}  // namespace

uint8_t UpperCaseKey(uint8_t key) {
  return key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - ('a' - 'A')) : key;
}

// Expects an upper-cased key: a lower-case letter fails IsLetter and would be looked up in the
// table instead. Capitals are taken first and never reach the table, even when no hot key matches.
void ActOnMenuKey(MenuCall& call, uint8_t key) {
  if (IsLetter(key)) {
    if (call.PulledDown) {
      HotKeyInList(call, static_cast<char>(key));
    } else {
      HotKeyOnBar(call, static_cast<char>(key));
    }
    return;
  }
  for (const MenuKeyAction& action : kMenuKeyMap) {
    if (action.Code != key) continue;
    (call.PulledDown ? action.InList : action.OnBar)(call);
    return;
  }
}

// The position counts from 1: eXit gives X and 2. Only the first capital counts, so Save As
// answers to S alone.
char FindHotKey(std::string_view text, uint8_t& position) {
  for (std::size_t at = 1; at <= text.size(); ++at) {
    const char c = text[at - 1];
    if (c >= 'A' && c <= 'Z') {
      position = static_cast<uint8_t>(at);
      return c;
    }
  }
  position = 0;
  return ' ';
}
