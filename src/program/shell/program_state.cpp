/*
 * Resets the globals of the menu, screen, input and viewer by plain assignment, without touching
 * the hardware. StartUp calls it before the Init functions, which then replace the screen and
 * mouse values with what they detect; called later, it would undo their work.
 */
#include "program/shell/program_state.h"

#include "pc/pc_facts.h"
#include "program/menu/menu_definition.h"
#include "program/menu/menu_settings.h"
#include "program/newsfile/index.h"
#include "program/newsfile/issue_tables.h"
#include "program/screen/keyboard_mouse.h"
#include "program/screen/screen_save.h"
#include "program/screen/screen_writing.h"
#include "program/shell/shell.h"
#include "program/viewer/article_viewer.h"

void ClearProgramState() {
  MainPick = 1;
  SubPick = 1;
  ScreenSegment = kColourTextSegment;
  RetraceSync = false;
  ScreenRows = 25;
  MousePresent = false;
  MouseXThreshold = 1;
  MenuSettings = MenuSettingsRecord{};
  MenuKeyHook = nullptr;
  MenuErrorShown = 0;
  TheMenuDefinition = MenuDefinition{};
  ArticleBuffer.fill(0);
  SectionCount = 0;
  ArticleOffset = {};
  ArticleLength = {};
  ShownArticle = Article{};
  ViewerTopLine = 0;
}
