#include "program/shell/shell.h"

#include "program/menu/menu_settings.h"
#include "program/menu/pull_down_menu.h"
#include "program/newsfile/index.h"
#include "pc/console.h"
#include "pc/dos_calls.h"
#include "pc/pc_facts.h"
#include "pc/program_exit.h"
#include "pc/video_calls.h"
#include "program/resources/carried_art.h"
#include "program/resources/crunched_screen.h"
#include "program/resources/picture.h"
#include "program/resources/text_font_install.h"
#include "program/screen/keyboard_mouse.h"
#include "program/screen/screen_save.h"
#include "program/screen/screen_writing.h"
#include "program/viewer/article_viewer.h"

uint8_t MainPick = 1;
uint8_t SubPick = 1;

namespace {
constexpr FarPointer kColourScreenStart{kColourTextSegment, 0};

// The program's colours for the menu; they replace the defaults whatever
// adapter was found.
void DressMenu() {
  MenuSettings.Style = 2;
  MenuSettings.NormalFore = 15;
  MenuSettings.NormalBack = 0;
  MenuSettings.HotFore = 9;
  MenuSettings.BarHiBack = 3;
  MenuSettings.HiFore = 15;
  MenuSettings.ListHiBack = 3;
  MenuSettings.FrameFore = 8;
  MenuSettings.Gap = 2;
  MenuSettings.AlwaysDown = 1;
}

void StartUp() {
  StartConsole();
  InitScreenWriting();
  InitInput();
  InitScreenSave();
  InitMenu();
  FadePaletteOut();
  ShowPicture(TitlePicture);
  SetVideoMode(kTextMode);
  InstallTextFont();
  LoadIndex();
  MainPick = 1;
  SubPick = 1;
  DressMenu();
}
}  // namespace

void ExitWithSlogan() {
  SetVideoMode(kTextMode);
  ConsoleWindow(1, 1, 80, 25);
  ConsoleClear();
  ConsoleWriteLine("Orm '92 - Innovation where others are grossly mutilated!");
  HaltProgram(0);
}

void OrmNewsMain() {
  StartUp();
  for (;;) {
    ConsoleBreakCheck() = false;
    ConsoleWindow(1, 1, 80, 25);
    ConsoleClear();
    UncrunchScreen(LogoScreen.data(), kColourScreenStart, static_cast<uint16_t>(LogoScreen.size()));
    FlushKeyboard();
    PullDownMenu(TheMenuDefinition, MainPick, SubPick);
    ConsoleBackground(0);
    ConsoleClear();
    if (MainPick == 0) ExitWithSlogan();
    ViewArticle(MainPick, SubPick);
  }
}
