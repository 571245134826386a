// The layers of the house, read from the sources: the emulated PC does not
// reach up into the hosts that show it, and the program's logic reaches the
// PC only through the platform's free functions, never the Machine itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

// The checks above find what they look for.
TEST(Layering, TheChecksSeeWhatTheyLookFor) {
  EXPECT_FALSE(Matches(kSources / "hosts", {}, std::regex(R"(#include\s+"hosts/)")).empty());
  EXPECT_FALSE(Matches(kSources / "pc", {}, std::regex(R"(\bTheMachine\b)")).empty());
}
}  // namespace
