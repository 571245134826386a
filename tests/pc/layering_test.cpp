// The layers of the house, read from the sources: the emulated PC does not
// reach up into the hosts that show it, the program's logic reaches the PC
// only through the platform's free functions, never the Machine itself, the
// formats and authoring stand on nothing above them, and nothing in the
// reader's tree reaches into the tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const fs::path kTop = fs::path(ORM_SOURCE_DIR);
const fs::path kSources = kTop / "src";
const std::regex kToolInclude(R"(#include\s+"(ormtool|artgen|fontgen|icongen)/)");
const std::regex kReaderToolLink(R"(target_link_libraries\(ormnews(_checked)?\s[^)]*\bormtoolcore)");

std::string ReadSource(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The places in the sources under `folder` (but not under `except`) where
// `pattern` matches, as "file:line: text": in the C++ sources, or in the
// files of one `name`.
std::vector<std::string> Matches(const fs::path& folder, const fs::path& except, const std::regex& pattern,
                                 const std::string& name = "") {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path& path = entry.path();
    const bool wanted = name.empty() ? path.extension() == ".cpp" || path.extension() == ".h"
                                     : path.filename() == name;
    if (!entry.is_regular_file() || !wanted) continue;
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

TEST(Layering, NothingUnderSrcIncludesTheTools) {
  const std::vector<std::string> found = Matches(kSources, {}, kToolInclude);
  EXPECT_TRUE(found.empty()) << Listed(found);
}

TEST(Layering, TheFormatsAndAuthoringStandOnTheFormatsAlone) {
  const std::vector<std::string> formats = Matches(kSources / "formats", {}, std::regex(R"(#include\s+"(?!formats/))"));
  EXPECT_TRUE(formats.empty()) << Listed(formats);
  const std::vector<std::string> authoring =
      Matches(kSources / "authoring", {}, std::regex(R"(#include\s+"(?!formats/|authoring/))"));
  EXPECT_TRUE(authoring.empty()) << Listed(authoring);
}

// The reader's programs and parts link no library of ormtool's.
TEST(Layering, TheReaderLinksNoToolLibrary) {
  std::vector<std::string> found = Matches(kSources, {}, std::regex(R"(\bormtoolcore)"), "CMakeLists.txt");
  for (const fs::path& build : {kTop / "CMakeLists.txt", kTop / "cmake/web/CMakeLists.txt"}) {
    if (std::regex_search(ReadSource(build), kReaderToolLink)) found.push_back(fs::relative(build, kTop).string());
  }
  EXPECT_TRUE(found.empty()) << Listed(found);
}

TEST(Layering, OnlyThePlatformNamesTheMachine) {
  const std::regex machine(R"(\b(Machine|TheMachine|MachineBinding)\b|#include\s+"pc/machine\.h")");
  const std::vector<std::string> found = Matches(kSources / "program", {}, machine);
  EXPECT_TRUE(found.empty()) << Listed(found);
}

// The checks above find what they look for.
TEST(Layering, TheChecksSeeWhatTheyLookFor) {
  EXPECT_FALSE(Matches(kSources / "hosts", {}, std::regex(R"(#include\s+"hosts/)")).empty());
  EXPECT_FALSE(Matches(kSources / "pc", {}, std::regex(R"(\bTheMachine\b)")).empty());
  EXPECT_FALSE(Matches(kTop / "tools/ormtool", {}, kToolInclude).empty());
  EXPECT_FALSE(Matches(kSources / "hosts", {}, std::regex(R"(#include\s+"(?!hosts/))")).empty());
  EXPECT_FALSE(Matches(kTop / "tools/ormtool", {}, std::regex(R"(\bormtoolcore)"), "CMakeLists.txt").empty());
  EXPECT_TRUE(std::regex_search("target_link_libraries(ormnews PRIVATE ormapp ormtoolcore)", kReaderToolLink));
}
}  // namespace
