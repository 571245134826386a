/*
 * Packs a small made-up issue for the tests and runs the reader's binary in several ways. Packing
 * goes in a fixed order: the index and article texts are written, the pack tool turns them into
 * one data file, and that file's bytes are then patched with a code the tool would refuse. The run
 * functions build argument lists and give back the exit code.
 */
#include "hosts/terminal/reader_runs.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "formats/data_file_format.h"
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
  // The standard fixes this generator's output for a given seed, and taking the remainder avoids
  // distributions, which differ between libraries; the text is the same on each run.
  std::mt19937 random(92);
  for (int line = 1; line <= 60; ++line) {
    std::string words = "Line " + std::to_string(line) + ":";
    // The longest word has five letters, so a line ends up 50 to 55 characters long.
    while (words.size() < 50) {
      words += ' ';
      words += kWords[random() % kWords.size()];
    }
    text += words + "\n";
  }
  return text;
}

// Pack refuses code 155 (CSI), which the reader's font draws as a spinner
// dot; the texts write this stand-in, which the packed file then trades for it.
constexpr const char* kCsiStandIn = "\u00A7";  // code 21
constexpr uint8_t kStandInCode = 21, kCsiCode = 155;

void PutCsiInTheArticles(const std::string& path, std::size_t sections, std::size_t items) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t articles = kIndexFileOffset + 1 + sections * kSectionHeaderBytes + items * kItemRecordBytes;
  for (std::size_t at = articles; at < bytes.size(); ++at) {
    // The file holds its text XORed with the mask, so both codes are masked instead of
    // unscrambling the file. Each matching byte past the index changes, so the articles can't use
    // code 21 for itself.
    if (static_cast<uint8_t>(bytes[at]) == (kStandInCode ^ ScrambleMask)) bytes[at] = static_cast<char>(kCsiCode ^ ScrambleMask);
  }
  // A stream open both ways needs a seek between reading and writing. The length is unchanged, so
  // writing from the start covers the old bytes exactly.
  file.seekp(0);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The glyphs whose code page 437 codes are ESC, BEL, CR, BS and CSI: the
// data file holds those bytes, which a terminal would act on.
std::string EscapeArticle() {
  std::string text = "Escapes ←[2J←]0;owned•\nControl bytes\nThe editors\n";
  text += "←[31mred←[0m ←[2J ←[H←[1;1Hhome ←]2;title• ◘◘◘ " + std::string(kCsiStandIn) + "[?1049l\n";
  text += "←P1$r←\\ ←_Gi=1;AAAA←\\ ←c ←[6n ←[?1000h ←[>c ←[5i\n";
  for (int line = 0; line < 20; ++line) {
    text += "←[" + std::to_string(line) + "A←M←D←E←7←8 " + kCsiStandIn + kCsiStandIn + "\n";
  }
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
  // The 2 sections and 3 items are those of the index text above; a change there has to be made
  // here too.
  PutCsiInTheArticles(directory + "/NEWS0009.ORM", 2, 3);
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
  // The caller's options come after the fixed ones, so they add to them and can't remove any.
  arguments.insert(arguments.end(), options.begin(), options.end());
  return Run(arguments);
}

int RealTerminalRuns() {
  const char* runs = std::getenv("ORM_REAL_TERMINAL_RUNS");
  // atoi gives 0 for text that is no number, so "abc", "0" and "-2" all fall back to 3 runs, while
  // "5" gives 5.
  return runs != nullptr && std::atoi(runs) > 0 ? std::atoi(runs) : kDefaultRealTerminalRuns;
}
