// The layers of the house. The build offers each part only the headers of
// the parts below it, so an include against the layering does not compile;
// and, read from the sources, the emulated PC does not reach up into the
// hosts that show it, and the program's logic reaches the PC only through
// the platform's free functions, never the Machine itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "part_includes.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

const fs::path kSources = fs::path(ORM_SOURCE_DIR) / "src";

std::string ReadSource(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The places in the sources under `folder` (but not under `except`) where
// `pattern` matches, as "file:line: text".
std::vector<std::string> Matches(const fs::path& folder, const fs::path& except, const std::regex& pattern) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
    if (!except.empty() && path.string().starts_with(except.string() + "/")) continue;
    std::istringstream lines(ReadSource(path));
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      if (std::regex_search(line, pattern)) {
        found.push_back(fs::relative(path, kSources).string() + ":" + std::to_string(number) + ": " + line);
      }
    }
  }
  return found;
}

std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

TEST(Layering, ThePlatformIncludesNothingFromTheHosts) {
  const std::vector<std::string> found =
      Matches(kSources / "pc", {}, std::regex(R"(#include\s+"(hosts|app|program)/)"));
  EXPECT_TRUE(found.empty()) << Listed(found);
}

TEST(Layering, OnlyThePlatformNamesTheMachine) {
  const std::regex machine(R"(\b(Machine|TheMachine|MachineBinding)\b|#include\s+"pc/machine\.h")");
  const std::vector<std::string> found = Matches(kSources / "program", {}, machine);
  EXPECT_TRUE(found.empty()) << Listed(found);
}

// Compiles `#include "header"` as a source of `part` would be compiled.
ProcessResult CompileInclude(const std::string& part, const std::string& header) {
  TempDir dir;
  dir.Write("probe.cpp", "#include \"" + header + "\"\n");
  std::vector<std::string> command{kCompiler, "-std=c++20", "-fsyntax-only"};
  for (const PartIncludes& entry : kPartIncludes) {
    if (entry.part != part) continue;
    std::istringstream folders(entry.folders);
    for (std::string folder; std::getline(folders, folder, ';');) command.push_back("-I" + folder);
  }
  EXPECT_GT(command.size(), 3u) << part << " is not among the parts the build lists";
  command.push_back(dir.File("probe.cpp"));
  return RunProcess(command);
}

TEST(Layering, AnIncludeAgainstTheLayersIsNotFound) {
  const struct {
    const char* part;
    const char* header;
  } kForbidden[] = {
      {"ormpc", "hosts/display/frame_watch.h"},       // the PC reaches up into a host
      {"ormpc", "program/menu/menu_bar.h"},           // or into the program
      {"ormformats", "pc/pc_facts.h"},                // the formats stand below all
      {"ormscreen", "program/menu/menu_bar.h"},       // a lower part of the program reaches up
      {"ormmenu", "hosts/display/final_screen.h"},    // the program reaches a host
      {"ormnewsfile", "app/options.h"},               // or the launcher
      {"ormdisplay", "app/run_folder.h"},             // a host's piece reaches the launcher
      {"ormwindow", "app/options.h"},                 // the window reads the command line
      {"ormwindow", "hosts/terminal/terminal_host.h"},  // one host reaches another
      {"ormapp", "program/menu/menu_definition.h"},  // the launcher is handed the program
      {"ormtoolcore", "program/newsfile/index.h"},    // ormtool uses the formats only
      {"ormtoolcore", "pc/machine.h"},
      {"ormapp", "ormtool/pack_command.h"},           // the reader uses no tool
      {"ormauthoring", "pc/machine.h"},               // authoring stands on the formats alone
      {"ormauthoring", "hosts/host_options.h"},
  };
  for (const auto& c : kForbidden) {
    const ProcessResult run = CompileInclude(c.part, c.header);
    EXPECT_NE(run.exit_code, 0) << c.part << " compiled " << c.header;
    EXPECT_NE(run.err.find(c.header), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.find("No such file") != std::string::npos || run.err.find("not found") != std::string::npos)
        << c.part << ", " << c.header << ": " << run.err;
  }
}

TEST(Layering, AnIncludeAlongTheLayersCompiles) {
  const struct {
    const char* part;
    const char* header;
  } kAllowed[] = {
      {"ormmenu", "pc/console.h"},
      {"ormmenu", "program/screen/screen_writing.h"},
      {"ormnewsfile", "formats/data_file_format.h"},
      {"ormwindow", "hosts/host_options.h"},
      {"ormapp", "hosts/scripted/key_script.h"},
      {"ormtoolcore", "formats/cp437.h"},
      {"ormtoolcore", "authoring/issue_packing.h"},
      {"ormauthoring", "formats/data_file_format.h"},
  };
  for (const auto& c : kAllowed) {
    const ProcessResult run = CompileInclude(c.part, c.header);
    EXPECT_EQ(run.exit_code, 0) << c.part << ", " << c.header << ": " << run.err;
  }
}

// The reader's programs and parts link no library of ormtool's: linked, its
// headers would be offered to them too.
TEST(Layering, TheReaderLinksNoToolLibrary) {
  const fs::path top(ORM_SOURCE_DIR);
  const std::regex reader_link(R"(target_link_libraries\(ormnews(_checked)?\s[^)]*\bormtoolcore)");
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
    if (entry.path().filename() == "CMakeLists.txt" &&
        ReadSource(entry.path()).find("ormtoolcore") != std::string::npos) {
      found.push_back(fs::relative(entry.path(), top).string());
    }
  }
  for (const fs::path& build : {top / "CMakeLists.txt", top / "cmake/web/CMakeLists.txt"}) {
    if (std::regex_search(ReadSource(build), reader_link)) found.push_back(fs::relative(build, top).string());
  }
  EXPECT_TRUE(found.empty()) << Listed(found);
  EXPECT_TRUE(std::regex_search("target_link_libraries(ormnews PRIVATE ormapp ormtoolcore)", reader_link));
}

// The checks above find what they look for.
TEST(Layering, TheChecksSeeWhatTheyLookFor) {
  EXPECT_FALSE(Matches(kSources / "hosts", {}, std::regex(R"(#include\s+"hosts/)")).empty());
  EXPECT_FALSE(Matches(kSources / "pc", {}, std::regex(R"(\bTheMachine\b)")).empty());
}
}  // namespace
