#include "menu/pull_down_menu.h"

// Stand-in until the menu engine lands: leaves at once, as Esc would.
void PullDownMenu(MenuDefinition, uint8_t& main_pick, uint8_t&) { main_pick = 0; }
