#include "menu/menu_settings.h"

// Stand-in until the menu engine lands: the defaults are not stored yet.
MenuSettingsRecord MenuSettings{};

void InitMenu() {}
