// --open: the reader goes past the title to the place a link names, by the
// keys a person types, and shows what the person would see; a place the
// issue does not have gives the menu and a sentence. --resume: the same
// for the place the reader was in when it last ended on the issue.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/crafted_data_file.h"
#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
class OpenPlace : public ::testing::Test {
 protected:
  void SetUp() override { CopySampleIssue(dir.path()); }

  // The first snapshot of a run with these arguments, and what it said.
  nlohmann::json Snap(const std::vector<std::string>& arguments, ProcessResult& run) {
    const std::string dump = dir.path() + "/dump.jsonl";
    std::vector<std::string> all = arguments;
    all.push_back("--dump=" + dump);
    run = RunReaderHeadless(dir.path(), all);
    const std::vector<nlohmann::json> snaps = ReadDump(dump);
    return snaps.empty() ? nlohmann::json() : snaps[0];
  }

  TempDir dir;
};

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string IssueLine(const std::string& file, int number) {
  std::ifstream in(std::string(ORM_SOURCE_DIR) + "/issue/" + file, std::ios::binary);
  std::string line;
  for (int i = 0; i < number; ++i) std::getline(in, line);
  return line;
}

TEST_F(OpenPlace, GivesTheScreenAPersonReachesByTheKeys) {
  struct Case {
    const char* place;
    const char* keys;  // another way a person gets there
  };
  const Case cases[] = {
      {"3.2", "Enter Right Right Down Enter snap"},
      // Line 40 at the top, 39 lines down (the scroll bar keeps traces of
      // the way there, as the DOS reader's did).
      {"3.2.40", nullptr},
      {"5.1", "Enter Left Left Enter snap"},
      {"2.5.3", "Enter Right End Enter Down,Down snap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    ProcessResult opened, typed;
    const nlohmann::json place = Snap({std::string("--open=") + c.place, "--keys=snap"}, opened);
    std::string script = c.keys ? c.keys : "Enter Right Right Down Enter";
    for (int i = 0; !c.keys && i < 39; ++i) script += " Down";
    const nlohmann::json keys = Snap({"--keys=" + script + (c.keys ? "" : " snap")}, typed);
    EXPECT_EQ(opened.exit_code, 124) << opened.err;
    EXPECT_EQ(opened.err, "");
    ASSERT_FALSE(place.is_null());
    EXPECT_EQ(place["mode"], keys["mode"]);
    EXPECT_EQ(place["text"], keys["text"]);
    EXPECT_EQ(place["attrs"], keys["attrs"]);
    // Only a picture's snapshot has pixels; `[]` on a const record with no
    // such key would read past its end.
    EXPECT_EQ(place.value("pixels_sha256", ""), keys.value("pixels_sha256", ""));
  }
  // Lines 40 and 41 of the article's text are the window's top rows.
  ProcessResult run;
  const nlohmann::json snap = Snap({"--open=3.2.40", "--keys=snap"}, run);
  for (int row = 0; row < 2; ++row) {
    const std::string line = IssueLine("writers/packing.txt", 40 + row);
    ASSERT_FALSE(line.empty());
    EXPECT_NE(snap["text"][6 + row].get<std::string>().find(" " + line + " "), std::string::npos)
        << snap["text"][6 + row] << "\n" << line;
  }
}

TEST_F(OpenPlace, APlaceTheIssueHasNotGivesTheMenuAndASentence) {
  ProcessResult menu_run;
  const nlohmann::json menu = Snap({"--keys=Enter snap"}, menu_run);
  const std::pair<const char*, const char*> cases[] = {
      {"9.1", "ormnews: this issue has no place 9.1: it has 6 sections, so the menu opens instead.\n"},
      {"3.9", "ormnews: this issue has no place 3.9: section 3 has 3 items, so the menu opens instead.\n"},
      {"3.2.900", "ormnews: this issue has no place 3.2.900: its article has "},
  };
  for (const auto& [place, said] : cases) {
    SCOPED_TRACE(place);
    ProcessResult run;
    const nlohmann::json snap = Snap({std::string("--open=") + place, "--keys=snap"}, run);
    EXPECT_EQ(run.exit_code, 124);
    EXPECT_EQ(run.err.rfind(said, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(snap["text"], menu["text"]);
  }
}

// Runs the reader headless on the folder's issue with its state kept in
// `state`.
ProcessResult RunKeeping(const std::string& directory, const std::string& state,
                         const std::vector<std::string>& arguments) {
  std::vector<std::string> command = ReaderCommand();
  command.insert(command.end(), {"--host=headless", "-C", directory});
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProcess(command, {"XDG_STATE_HOME=" + state});
}

TEST_F(OpenPlace, ResumeGoesWhereTheReaderLastWasInThisIssue) {
  const std::string state = dir.path() + "/state";
  const std::string dump = dir.path() + "/resumed.jsonl";
  struct Case {
    const char* keys;          // how a person got there
    const char* kept;          // what the reader keeps of it
  };
  const Case cases[] = {
      {"Enter Right Down Enter Down Down Down", "2.2.4"},
      {"Enter Right Right Down Enter PgDn PgDn PgUp Down", "3.2.18"},
      {"Enter Right Right Right Right Down Enter", "5.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // A headless run keeps its place only with --resume, which would go to
    // the place before first.
    std::filesystem::remove(state + "/ormnews/places");
    ASSERT_EQ(RunKeeping(dir.path(), state, {"--resume", std::string("--keys=") + c.keys}).exit_code, 124);
    const std::string places = FileText(state + "/ormnews/places");
    EXPECT_NE(places.find(std::string(" ") + c.kept + "\n"), std::string::npos) << places;
    EXPECT_EQ(std::count(places.begin(), places.end(), '\n'), 1) << places;
    ProcessResult typed, resumed;
    const nlohmann::json there = Snap({std::string("--keys=") + c.keys + " snap"}, typed);
    ASSERT_EQ(RunKeeping(dir.path(), state, {"--resume", "--keys=snap", "--dump=" + dump}).exit_code, 124);
    const std::vector<nlohmann::json> snaps = ReadDump(dump);
    ASSERT_FALSE(snaps.empty());
    EXPECT_EQ(snaps[0]["mode"], there["mode"]);
    EXPECT_EQ(snaps[0].value("pixels_sha256", ""), there.value("pixels_sha256", ""));
    if (there["mode"] == 3) {
      // The article's text and its header; the scroll bar may keep traces
      // of another way there.
      for (int row = 2; row < 23; ++row) {
        EXPECT_EQ(snaps[0]["text"][row].get<std::string>().substr(0, 60),
                  there["text"][row].get<std::string>().substr(0, 60)) << row;
      }
    }
  }
  // Left in the menu: nothing kept, and the next --resume starts as usual.
  ASSERT_EQ(RunKeeping(dir.path(), state, {"--resume", "--keys=Esc"}).exit_code, 124);
  EXPECT_EQ(FileText(state + "/ormnews/places"), "");
  // Another issue keeps its own place beside this one's.
  TempDir other;
  other.Write("NEWS0009.ORM", CraftDataFile({{"\\One", {{"A", CrLines({"T", "S", "A", "body"})}}},
                                             {"\\Two", {{"B", CrLines({"T", "S", "A"})}}}}));
  ASSERT_EQ(RunKeeping(dir.path(), state, {"--resume", "--keys=Enter Right Enter"}).exit_code, 124);
  ASSERT_EQ(RunKeeping(other.path(), state, {"--resume", "--keys=Enter Enter"}).exit_code, 124);
  const std::string places = FileText(state + "/ormnews/places");
  EXPECT_EQ(std::count(places.begin(), places.end(), '\n'), 2) << places;
  EXPECT_NE(places.find(" 1.1\n"), std::string::npos) << places;
  EXPECT_NE(places.find(" 2.1\n"), std::string::npos) << places;
  // Bytes past what the reader can reach make no other issue.
  TempDir longer;
  longer.Write("NEWS0009.ORM", FileText(dir.path() + "/NEWS0009.ORM") + "unread");
  ASSERT_EQ(RunKeeping(longer.path(), state, {"--resume", "--keys=Esc Right Enter"}).exit_code, 124);
  EXPECT_NE(FileText(state + "/ormnews/places").find(" 3.1\n"), std::string::npos);
}

// A place that cannot be kept is lost without a word: the run is as usual.
TEST_F(OpenPlace, APlaceThatCannotBeKeptIsLostSilently) {
  const std::string state = dir.path() + "/state-file";
  dir.Write("state-file", "not a folder");
  const ProcessResult run = RunKeeping(dir.path(), state, {"--resume", "--keys=Enter Enter"});
  EXPECT_EQ(run.exit_code, 124);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(FileText(state), "not a folder");
}
}  // namespace
