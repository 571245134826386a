// The unit a runtime error's location names, told from the source file of
// the call as every build gives it: a path from the top of the tree.
#include "pc/program_unit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
TEST(ProgramUnit, EachFolderOfTheProgramIsAUnitMatchedFromThePathsStart) {
  const struct {
    const char* file;
    uint16_t unit;
  } kCases[] = {
      {"src/program/shell/shell.cpp", 1},
      {"src/program/newsfile/index.cpp", 2},
      {"src/program/viewer/article_viewer.cpp", 3},
      {"src/program/resources/text_font_install.cpp", 4},
      {"src/program/menu/menu_settings.cpp", 5},
      {"src/program/screen/screen_save.cpp", 6},
      {"src/pc/dos_calls.cpp", 7},
      // A folder above the tree, or a test, named like a unit is none.
      {"/home/menu/ormnews/src/program/newsfile/index.cpp", 0},
      {"menu/src/program/viewer/scroll_bar.cpp", 0},
      {"tests/program/menu/menu_settings_test.cpp", 0},
      {"src/programs/menu/x.cpp", 0},
      {"", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(ProgramUnitOf(c.file), c.unit) << c.file;
}

// A folder renamed or added without its unit would print 0000 silently.
TEST(ProgramUnit, TheUnitsAreTheProgramsFoldersAndThePC) {
  namespace fs = std::filesystem;
  const fs::path top(ORM_SOURCE_DIR);
  std::set<std::string> folders{"src/pc/"};
  for (const auto& entry : fs::directory_iterator(top / "src" / "program")) {
    if (entry.is_directory()) folders.insert("src/program/" + entry.path().filename().string() + "/");
  }
  std::set<std::string> units;
  for (const ProgramUnit& unit : kProgramUnits) units.insert(std::string(unit.folder));
  EXPECT_EQ(units, folders);
}

// Built as every build of the reader is (its build function, its table), from
// a tree under folders named like units: each probe names its own unit.
TEST(ProgramUnit, ABuildUnderAFolderNamedMenuNamesTheUnitsOfItsOwnTree) {
  namespace fs = std::filesystem;
  TempDir dir;
  const fs::path top(ORM_SOURCE_DIR), fixture = top / "tests" / "fixtures" / "checkout_place";
  const fs::path tree = fs::path(dir.path()) / "menu" / "newsfile" / "ormnews";
  const struct {
    fs::path from, to;
  } kCopies[] = {
      {top / "cmake" / "05-parts.cmake", "cmake/05-parts.cmake"},
      {top / "src" / "pc" / "call_site.h", "src/pc/call_site.h"},
      {top / "src" / "pc" / "program_unit.h", "src/pc/program_unit.h"},
      {fixture / "CMakeLists.txt", "CMakeLists.txt"},
      {fixture / "newsfile_probe.cpp", "src/program/newsfile/newsfile_probe.cpp"},
      {fixture / "menu_probe.cpp", "src/program/menu/menu_probe.cpp"},
      {fixture / "probe_main.cpp", "src/pc/probe_main.cpp"},
  };
  for (const auto& copy : kCopies) {
    fs::create_directories((tree / copy.to).parent_path());
    fs::copy_file(copy.from, tree / copy.to);
  }
  const std::string build = dir.path() + "/build";
  const ProcessResult configure = RunProcess({ORM_CMAKE_COMMAND, "-S", tree.string(), "-B", build});
  ASSERT_EQ(configure.exit_code, 0) << configure.out << configure.err;
  const ProcessResult made = RunProcess({ORM_CMAKE_COMMAND, "--build", build});
  ASSERT_EQ(made.exit_code, 0) << made.out << made.err;
  const ProcessResult run = RunProcess({build + "/probe"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "0002 0005 0007\n");
}
}  // namespace
