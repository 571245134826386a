// The reader reopened at a place (the live preview's, after the sources
// changed) goes there in the issue now loaded; a section or an item the
// issue no longer has opens the menu at the first of them.
#include <gtest/gtest.h>

#include "hosts/headless/headless_host.h"
#include "hosts/scripted/key_script.h"
#include "hosts/scripted/scripted_host.h"
#include "pc/machine.h"
#include "pc/program_exit.h"
#include "program/newsfile/issue_tables.h"
#include "program/shell/shell.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
struct Reopening {
  ProgramPlace asked;
  uint8_t section, item;  // where the menu stands
};

TEST(Reopening, HoldsThePlaceToTheIssueNowLoaded) {
  TempDir dir;
  CopySampleIssue(dir.path());
  // The sample has 6 sections, 2 items in the first and 5 in the last.
  const Reopening cases[] = {
      {{1, 2, 0}, 1, 2},  {{6, 5, 0}, 6, 5}, {{6, 6, 0}, 6, 1}, {{1, 3, 0}, 1, 1},
      {{2, 0, 0}, 2, 1},  {{7, 1, 0}, 1, 1}, {{0, 1, 0}, 1, 1},
  };
  for (const Reopening& c : cases) {
    ReopenReaderAt(c.asked);
    HeadlessHost inner(false);
    // No keys: the run ends where the program first waits for one.
    ScriptedHost host(inner, ScriptedRun{ParseKeyScript("", false).steps});
    Machine machine(host);
    MachineBinding binding(machine);
    EXPECT_THROW(OrmNewsMain(), ProgramExit);
    ASSERT_EQ(SectionCount, 6);
    EXPECT_EQ(CurrentReaderPlace().Section, c.section) << int{c.asked.Section} << "." << int{c.asked.Item};
    EXPECT_EQ(CurrentReaderPlace().Item, c.item) << int{c.asked.Section} << "." << int{c.asked.Item};
  }
}
}  // namespace
