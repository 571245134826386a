// A run started again on another issue starts clean: the program's start-up
// sets every global of its own back as at a first start, so the second
// issue shows only its own menu and articles.
#include "program/shell/program_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "hosts/scripted/key_script.h"
#include "hosts/scripted/scripted_host.h"
#include "pc/machine.h"
#include "pc/program_exit.h"
#include "program/menu/menu_definition.h"
#include "program/menu/menu_settings.h"
#include "program/newsfile/index.h"
#include "program/newsfile/issue_tables.h"
#include "program/screen/keyboard_mouse.h"
#include "program/screen/screen_save.h"
#include "program/screen/screen_writing.h"
#include "program/shell/shell.h"
#include "program/viewer/article_viewer.h"
#include "support/crafted_data_file.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
// Every global of the program: its name and its bytes.
struct Global {
  const char* name;
  const void* address;
  std::size_t size;
};
#define ORM_GLOBAL(name) Global{#name, &name, sizeof(name)}
const std::vector<Global>& ProgramGlobals() {
  static const std::vector<Global> globals = {
      ORM_GLOBAL(MainPick),      ORM_GLOBAL(SubPick),       ORM_GLOBAL(ScreenSegment),
      ORM_GLOBAL(RetraceSync),   ORM_GLOBAL(ScreenRows),    ORM_GLOBAL(MousePresent),
      ORM_GLOBAL(MouseXThreshold), ORM_GLOBAL(MenuSettings), ORM_GLOBAL(MenuKeyHook), ORM_GLOBAL(MenuErrorShown),
      ORM_GLOBAL(TheMenuDefinition), ORM_GLOBAL(ArticleBuffer), ORM_GLOBAL(SectionCount),
      ORM_GLOBAL(ArticleOffset), ORM_GLOBAL(ArticleLength), ORM_GLOBAL(ShownArticle), ORM_GLOBAL(ViewerTopLine),
  };
  return globals;
}
#undef ORM_GLOBAL

using Bytes = std::vector<std::vector<unsigned char>>;
Bytes Copy() {
  Bytes bytes;
  for (const Global& global : ProgramGlobals()) {
    const auto* from = static_cast<const unsigned char*>(global.address);
    bytes.emplace_back(from, from + global.size);
  }
  return bytes;
}

// The globals as the process starts, before any test has run the program.
const Bytes kFirstStart = Copy();

// Puts the bytes of a first start back, as a process just started has them.
void RestoreFirstStart() {
  for (std::size_t i = 0; i < kFirstStart.size(); ++i) {
    std::memcpy(const_cast<void*>(ProgramGlobals()[i].address), kFirstStart[i].data(), kFirstStart[i].size());
  }
}

// The names of the globals whose bytes differ from `expected`.
std::string Differing(const Bytes& expected) {
  const Bytes now = Copy();
  std::string names;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] != expected[i]) names += std::string(names.empty() ? "" : ", ") + ProgramGlobals()[i].name;
  }
  return names;
}

// The program on the issue in the current folder, headless, with a script.
void RunProgram(const std::string& keys) {
  HeadlessHost inner(false);
  ScriptedHost host(inner, ScriptedRun{ParseKeyScript(keys, false).steps});
  Machine machine(host);
  MachineBinding binding(machine);
  try {
    OrmNewsMain();
  } catch (const ProgramExit&) {
  }
}

TEST(ProgramState, ClearingSetsEveryGlobalBackAsAtAFirstStart) {
  TempDir dir;
  CopySampleIssue(dir.path());
  // Through the menu into an article of the second section, and back.
  RunProgram("Enter Right Enter PgDn Esc Down");
  ASSERT_FALSE(Differing(kFirstStart).empty()) << "the run changed nothing to clear";
  ClearProgramState();
  EXPECT_EQ(Differing(kFirstStart), "");
}

TEST(ProgramState, ASecondIssueAfterAFirstHoldsOnlyItsOwnMenuAndArticles) {
  TempDir dir;
  CopySampleIssue(dir.path());
  RunProgram("Enter Right Right Enter End Esc");
  const uint16_t first_sections = SectionCount;
  dir.Write("NEWS0009.ORM", CraftDataFile({{"\\Only", {{"Alone", CrLines({"T", "S", "A", "body"})}}}}));
  RunProgram("Enter Enter");
  const Bytes second = Copy();

  // The same issue read by a program that ran nothing before it.
  RestoreFirstStart();
  RunProgram("Enter Enter");
  EXPECT_EQ(Differing(second), "");
  ASSERT_GT(first_sections, 1);
  EXPECT_EQ(SectionCount, 1);
  EXPECT_NE(ArticleLength[1][1], 0);
  for (std::size_t section = 2; section <= kIndexSections; ++section) {
    EXPECT_EQ(ArticleOffset[section][1], 0u) << "section " << section;
  }
}

}  // namespace
