/*
 * Runs the reader from start-up to exit, going round between the pull-down menu and the article
 * viewer until the menu returns section 0. MainPick and SubPick carry the choice from the menu to
 * the viewer and stay set for the next round's menu. Reopening carries a place into the next
 * start, which then leaves out the title picture and can go straight into the article.
 */
#include "program/shell/shell.h"

#include <optional>
#include <utility>

#include "program/menu/menu_settings.h"
#include "program/menu/pull_down_menu.h"
#include "program/newsfile/index.h"
#include "program/newsfile/issue_tables.h"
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
#include "program/shell/program_state.h"
#include "program/viewer/article_viewer.h"

uint8_t MainPick = 1;
uint8_t SubPick = 1;

namespace {
std::optional<ProgramPlace> Reopening;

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

// How many items the menu lists under a section: the lines after its title
// up to the next title or the end mark.
int MenuItemCount(uint8_t section) {
  // For section 1 of the lines \A, x, y, \B, z the first title makes titles 1, x and y are
  // counted, and \B makes it 2 and stops: 2 items.
  int titles = 0, items = 0;
  for (std::size_t line = 1; line < kMenuDefinitionLines; ++line) {
    const std::string_view text = TheMenuDefinition[line].View();
    if (!text.empty() && text[0] == '\\') {
      if (text == "\\\\" || ++titles > section) break;
    } else if (titles == section) {
      ++items;
    }
  }
  return items;
}

// A place in the issue now loaded: a section or item it no longer has
// reopens the menu at the first.
ProgramPlace HeldToTheIssue(const ProgramPlace& place) {
  if (place.Section < 1 || place.Section > SectionCount) return {};
  // The top line falls back to 0 with the item, so OrmNewsMain opens the menu and not an article.
  if (place.Item < 1 || place.Item > MenuItemCount(place.Section)) return {place.Section, 1, 0};
  return place;
}

void StartUp() {
  ClearProgramState();
  StartConsole();
  InitScreenWriting();
  InitInput();
  InitScreenSave();
  InitMenu();
  if (!Reopening) {
    FadePaletteOut();
    ShowPicture(TitlePicture);
  }
  SetVideoMode(kTextMode);
  // Needed even after ShowPicture has installed the font, because the mode set just above brings
  // the BIOS font back.
  InstallTextFont();
  LoadIndex();
  MainPick = 1;
  SubPick = 1;
  if (Reopening) {
    // The reset emptied SectionCount and the menu definition, so the place can be checked only
    // once the index is loaded.
    Reopening = HeldToTheIssue(*Reopening);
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

ProgramPlace CurrentReaderPlace() { return {MainPick, SubPick, ViewerTopLine}; }

void ReopenReaderAt(const ProgramPlace& place) { Reopening = place; }

void OrmNewsMain() {
  StartUp();
  // Emptied as it is read, so a later start shows the title again unless a new place is set.
  const std::optional<ProgramPlace> reopened = std::exchange(Reopening, std::nullopt);
  if (reopened && reopened->TopLine > 0) {
    ConsoleWindow(1, 1, 80, 25);
    ConsoleBackground(0);
    ConsoleClear();
    ViewArticle(MainPick, SubPick, reopened->TopLine);
  }
  for (;;) {
    ConsoleBreakCheck() = false;
    ConsoleWindow(1, 1, 80, 25);
    ConsoleClear();
    UncrunchScreen(LogoScreen.data(), kColourScreenStart, static_cast<uint16_t>(LogoScreen.size()));
    // Drops keys typed ahead, so that none of them picks from the menu.
    FlushKeyboard();
    PullDownMenu(TheMenuDefinition, MainPick, SubPick);
    ConsoleBackground(0);
    ConsoleClear();
    // ExitWithSlogan ends the program, so ViewArticle is not handed section 0.
    if (MainPick == 0) ExitWithSlogan();
    ViewArticle(MainPick, SubPick);
  }
}
