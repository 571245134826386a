// Long key scripts through the real reader, headless, against a record of
// what the reader gave for them when the record was made: its exit status,
// its standard output, every dump line and every screenshot, byte for byte.
// A record holds digests so that a tour of every page stays small; when a
// change is meant to alter what the reader shows, the new record written
// into the build folder replaces the one in tests/e2e/tours/.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/scripted/sha256.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
struct Tour {
  const char* name;
  std::vector<std::string> options;
};

// Keyboard: every section, every article paged to its end and one past it,
// line moves and a key the viewer ignores, both pictures, the slogan exit.
// Mouse: moves and buttons in the menu, ending with the script used up.
void PrintTo(const Tour& tour, std::ostream* out) { *out << tour.name; }

const std::vector<Tour> kTours = {{"keyboard", {}}, {"mouse", {"--mouse"}}};

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Digest(const std::string& bytes) {
  return Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The screenshot names in a script, in order.
std::vector<std::string> ShotNames(const std::string& script) {
  std::vector<std::string> names;
  std::istringstream in(script);
  for (std::string token; in >> token;) {
    if (token.starts_with("shot:")) names.push_back(token.substr(5));
  }
  return names;
}

class RecordedTour : public testing::TestWithParam<Tour> {};

TEST_P(RecordedTour, GivesWhatWasRecorded) {
  const Tour& tour = GetParam();
  const std::string tours = std::string(ORM_SOURCE_DIR) + "/tests/e2e/tours/";
  const std::string script = ReadWhole(tours + tour.name + ".keys");
  ASSERT_FALSE(script.empty());
  TempDir dir;
  CopySampleIssue(dir.path());
  std::vector<std::string> arguments = tour.options;
  arguments.push_back("--keys-file=" + tours + tour.name + ".keys");
  arguments.push_back("--dump=" + dir.path() + "/dump.jsonl");
  const ProcessResult run = RunReaderHeadless(dir.path(), arguments);

  std::vector<std::string> record = {"exit " + std::to_string(run.exit_code), "stdout " + Digest(run.out)};
  const std::vector<std::string> dump = Lines(dir.Read("dump.jsonl"));
  for (std::size_t i = 0; i < dump.size(); ++i) {
    const nlohmann::json object = nlohmann::json::parse(dump[i]);
    record.push_back("dump " + std::to_string(i) + " " + object["kind"].get<std::string>() + " " +
                     std::to_string(object["t_ms"].get<int64_t>()) + " " + Digest(dump[i]));
  }
  for (const std::string& shot : ShotNames(script)) {
    ASSERT_TRUE(dir.Exists(shot)) << shot;
    record.push_back("shot " + shot + " " + Digest(dir.Read(shot)));
  }
  const std::string fresh = std::string(ORM_BUILD_DIR) + "/tours/" + tour.name + ".record";
  std::filesystem::create_directories(std::string(ORM_BUILD_DIR) + "/tours");
  {
    std::ofstream out(fresh, std::ios::trunc);
    for (const std::string& line : record) out << line << '\n';
  }

  const std::vector<std::string> expected = Lines(ReadWhole(tours + tour.name + ".record"));
  ASSERT_FALSE(expected.empty()) << "no record for " << tour.name;
  for (std::size_t i = 0; i < std::max(expected.size(), record.size()); ++i) {
    const std::string want = i < expected.size() ? expected[i] : "(nothing)";
    const std::string got = i < record.size() ? record[i] : "(nothing)";
    if (want == got) continue;
    std::string screen;
    if (got.starts_with("dump ")) {
      const std::size_t index = std::stoul(got.substr(5));
      const nlohmann::json snapshot = nlohmann::json::parse(dump[index]);
      for (const auto& row : snapshot["text"]) screen += row.get<std::string>() + "\n";
    }
    FAIL() << tour.name << " differs from its record at line " << i + 1 << ":\n  recorded " << want
           << "\n  now      " << got << "\n" << screen << run.err << "the new record is " << fresh;
  }
}

INSTANTIATE_TEST_SUITE_P(Tours, RecordedTour, testing::ValuesIn(kTours),
                         [](const testing::TestParamInfo<Tour>& info) { return std::string(info.param.name); });
}  // namespace
