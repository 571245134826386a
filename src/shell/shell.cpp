/*
 * Runs the program from start-up to exit: prepares console, screen and menu, then alternates
 * between the pull-down menu and the article viewer. MainPick and SubPick carry the choice from
 * one to the other, and a MainPick of 0 after the menu ends the run. A place given to
 * ReopenReaderAt beforehand changes where the next start begins.
 */
#include "shell/shell.h"

#include <optional>
#include <utility>

#include "menu/menu_settings.h"
#include "menu/pull_down_menu.h"
#include "newsfile/index.h"
#include "newsfile/issue_tables.h"
#include "platform/console.h"
#include "platform/dos_calls.h"
#include "platform/pc_facts.h"
#include "platform/program_exit.h"
#include "platform/video_calls.h"
#include "resources/carried_art.h"
#include "resources/crunched_screen.h"
#include "resources/picture.h"
#include "resources/text_font_install.h"
#include "screen/keyboard_mouse.h"
#include "screen/screen_save.h"
#include "screen/screen_writing.h"
#include "viewer/article_viewer.h"

uint8_t MainPick = 1;
uint8_t SubPick = 1;

namespace {
// Empty on an ordinary start. StartUp only reads it; OrmNewsMain clears it afterwards.
std::optional<ReaderPlace> Reopening;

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
  if (!Reopening) {
    FadePaletteOut();
    ShowPicture(TitlePicture);
  }
  // The mode is set before the font goes in, because InstallTextFont has to be called in text
  // mode.
  SetVideoMode(kTextMode);
  InstallTextFont();
  LoadIndex();
  MainPick = 1;
  SubPick = 1;
  // A section outside 1 to SectionCount leaves both picks at 1; the item is taken as it stands.
  if (Reopening && Reopening->Section >= 1 && Reopening->Section <= SectionCount) {
    MainPick = Reopening->Section;
    SubPick = Reopening->Item;
  }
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

ReaderPlace CurrentReaderPlace() { return {MainPick, SubPick, ViewerTopLine}; }

void ReopenReaderAt(const ReaderPlace& place) { Reopening = place; }

void OrmNewsMain() {
  StartUp();
  const std::optional<ReaderPlace> reopened = std::exchange(Reopening, std::nullopt);
  // If StartUp turned the section down, MainPick is 1 and differs from it, so the run begins in
  // the menu and not in an unrelated article.
  if (reopened && reopened->TopLine > 0 && MainPick == reopened->Section) {
    ConsoleWindow(1, 1, 80, 25);
    ConsoleBackground(0);
    ConsoleClear();
    ViewArticle(MainPick, SubPick, reopened->TopLine);
  }
  for (;;) {
    ConsoleBreakCheck() = false;
    // The viewer narrows the console window to its text area, so the full window is set again
    // before the clear.
    ConsoleWindow(1, 1, 80, 25);
    ConsoleClear();
    UncrunchScreen(LogoScreen.data(), kColourScreenStart, static_cast<uint16_t>(LogoScreen.size()));
    FlushKeyboard();
    PullDownMenu(TheMenuDefinition, MainPick, SubPick);
    ConsoleBackground(0);
    ConsoleClear();
    // ExitWithSlogan does not return, so ViewArticle is not called with section 0.
    if (MainPick == 0) ExitWithSlogan();
    ViewArticle(MainPick, SubPick);
  }
}
