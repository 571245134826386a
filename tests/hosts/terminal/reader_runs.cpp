#include "hosts/terminal/reader_runs.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "support/run_binary.h"

namespace {
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

int Run(const std::vector<std::string>& arguments) { return RunProcess(arguments).exit_code; }

constexpr int kDefaultRealTerminalRuns = 3;

// Prose-like lines that differ from each other, as an article's do.
std::string LongArticle() {
  static constexpr std::array<const char*, 12> kWords = {
      "the", "party", "demo", "was", "a", "loud", "and", "long", "night", "of", "music", "code"};
  std::string text = "A long article\nScrolling\nThe editors\n";
  std::mt19937 random(92);
  for (int line = 1; line <= 60; ++line) {
    std::string words = "Line " + std::to_string(line) + ":";
    while (words.size() < 50) {
      words += ' ';
      words += kWords[random() % kWords.size()];
    }
    text += words + "\n";
  }
  return text;
}

// The glyphs whose code page 437 codes are ESC, BEL, CR, BS and CSI: the
// data file holds those bytes, which a terminal would act on.
std::string EscapeArticle() {
  std::string text = "Escapes ←[2J←]0;owned•\nControl bytes\nThe editors\n";
  text += "←[31mred←[0m ←[2J ←[H←[1;1Hhome ←]2;title• ◘◘◘ ¢[?1049l\n";
  text += "←P1$r←\\ ←_Gi=1;AAAA←\\ ←c ←[6n ←[?1000h ←[>c ←[5i\n";
  for (int line = 0; line < 20; ++line) text += "←[" + std::to_string(line) + "A←M←D←E←7←8 ¢¢\n";
  return text;
}
}  // namespace

void PackTestIssue(const std::string& directory) {
  const std::string source = directory + "/source";
  std::filesystem::create_directories(source);
  WriteFile(source + "/issue.toml",
            "[issue]\nnumber = 9\n\n"
            "[[section]]\nname = \"Long\"\n"
            "  [[section.item]]\n  name = \"Scrolling\"\n  file = \"long.txt\"\n"
            "  [[section.item]]\n  name = \"←[2J•\"\n  file = \"escapes.txt\"\n\n"
            "[[section]]\nname = \"Short\"\n"
            "  [[section.item]]\n  name = \"Hello\"\n  file = \"hello.txt\"\n");
  WriteFile(source + "/long.txt", LongArticle());
  WriteFile(source + "/escapes.txt", EscapeArticle());
  WriteFile(source + "/hello.txt", "Hello\nGreeting\nThe editors\n\nHello.\n");
  const int status =
      Run({ORM_TOOL_BINARY, "pack", source, "-o", directory + "/NEWS0009.ORM"});
  if (status != 0) throw std::runtime_error("packing the test issue failed");
}

int RunReaderOffTerminal(const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {ORM_READER_BINARY};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return Run(all);
}

int RunHeadless(const std::string& directory, const std::string& script,
                const std::string& dump_file, const std::vector<std::string>& options) {
  std::vector<std::string> arguments = {ORM_READER_BINARY, "--host=headless", "-C", directory,
                                        "--keys=" + script, "--dump=" + dump_file};
  arguments.insert(arguments.end(), options.begin(), options.end());
  return Run(arguments);
}

int RealTerminalRuns() {
  const char* runs = std::getenv("ORM_REAL_TERMINAL_RUNS");
  return runs != nullptr && std::atoi(runs) > 0 ? std::atoi(runs) : kDefaultRealTerminalRuns;
}
