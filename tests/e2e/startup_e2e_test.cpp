// The reader from the command line: start-up, the slogan exit, the ways a
// run fails, and the automation interface.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <regex>

#include "support/as_other_user.h"
#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
// The text is exactly 56 characters long, the count the exit test below cuts from the dump's first
// row; a new wording needs that number changed too.
constexpr const char* kSlogan = "Orm '92 - Innovation where others are grossly mutilated!";

TEST(Startup, EnterThenEscEndsWithTheSlogan) {
  TempDir dir;
  CopySampleIssue(dir.path());
  const ProcessResult run = RunReaderHeadless(dir.path(), {"--keys=Enter Esc", "--dump=" + dir.path() + "/d.jsonl"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // Standard output is compared whole, so one extra line or a missing newline fails the test.
  EXPECT_EQ(run.out, std::string(kSlogan) + "\n");
  const auto dump = ReadDump(dir.path() + "/d.jsonl");
  ASSERT_FALSE(dump.empty());
  EXPECT_EQ(dump.back()["kind"], "end");
  EXPECT_EQ(dump.back()["reason"], "exit");
  EXPECT_EQ(dump.back()["font"], "builtin");
  // Only the first 56 characters of the row count, so whatever follows the slogan on that row is
  // ignored.
  EXPECT_EQ(dump.back()["text"][0].get<std::string>().substr(0, 56), kSlogan);
  // The temporary font files are gone again.
  EXPECT_FALSE(dir.Exists("ORMTEMP0.COM"));
  EXPECT_FALSE(dir.Exists("ORMTEMP1.COM"));
}

TEST(Startup, TheTitlePictureWaitsForAKeyInModeThirteen) {
  TempDir dir;
  CopySampleIssue(dir.path());
  // The script never presses Enter, so the keys run out while the picture waits; the dump then
  // holds just the snapshot and the end line.
  const ProcessResult run = RunReaderHeadless(dir.path(), {"--keys=snap", "--dump=" + dir.path() + "/d.jsonl"});
  EXPECT_EQ(run.exit_code, 124);
  const auto dump = ReadDump(dir.path() + "/d.jsonl");
  ASSERT_EQ(dump.size(), 2u);
  EXPECT_EQ(dump[0]["kind"], "snap");
  // The dump gives the mode in decimal: 19 is 0x13.
  EXPECT_EQ(dump[0]["mode"], 19);
  EXPECT_TRUE(dump[0].contains("pixels_sha256"));
  EXPECT_EQ(dump[1]["reason"], "input exhausted");
  EXPECT_EQ(dump[1]["exit_code"], 124);
  // The fade took its 128 retraces of the virtual clock before the picture.
  EXPECT_GE(dump[0]["t_ms"].get<int>(), 1800);
}

TEST(Startup, HeadlessRunsAreInstantAndRepeatable) {
  TempDir dir;
  CopySampleIssue(dir.path());
  const auto started = std::chrono::steady_clock::now();
  for (const char* name : {"/a.jsonl", "/b.jsonl"}) {
    const ProcessResult run = RunReaderHeadless(dir.path(), {"--keys=snap Enter wait:5000 snap Esc",
                                                              "--dump=" + dir.path() + name});
    EXPECT_NE(run.exit_code, -1);
  }
  // The clock is read before the dumps are parsed, so only the copying-free span of the two runs
  // is measured.
  const auto elapsed = std::chrono::steady_clock::now() - started;
  const auto a = ReadDump(dir.path() + "/a.jsonl"), b = ReadDump(dir.path() + "/b.jsonl");
  // Two empty dumps would compare equal, and back() below needs an element.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // Faster than the real time the runs describe (the fade and the wait, 7 s
  // each), which no run on the real clock can be, however fast the machine.
  const int described_ms = a.back()["t_ms"].get<int>() + b.back()["t_ms"].get<int>();
  // Each run must describe at least 1800 ms of fade plus the 5000 ms wait, so 6800 ms, and 13600
  // ms for the pair.
  EXPECT_GE(described_ms, 2 * 6800);
  EXPECT_LT(elapsed, std::chrono::milliseconds(described_ms));
}

TEST(Startup, AMissingDataFileIsRuntimeError2WithAnExplanation) {
  TempDir dir;
  // No issue was copied, so the folder is empty and the data file cannot be found.
  const ProcessResult run = RunReaderHeadless(dir.path(), {"--keys=Enter"});
  EXPECT_EQ(run.exit_code, 2);
  // Unit 2, the data file's reading, at the line of its call: the whole text.
  EXPECT_TRUE(std::regex_match(run.out, std::regex("Runtime error 002 at 0002:00[0-9A-F]{2}\\.\n"))) << run.out;
  // The explanation goes to standard error and must name the file, the folder and the option that
  // chooses another folder.
  EXPECT_NE(run.err.find("NEWS0009.ORM"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(dir.path()), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("-C DIR"), std::string::npos) << run.err;
}

TEST(Startup, AFolderOrAnUnreadableFileIsAccessDenied) {
  TempDir dir;
  // A folder bearing the data file's name exists but cannot be read as a file, so the code is 5
  // and not the 2 of a missing file.
  std::filesystem::create_directory(dir.path() + "/NEWS0009.ORM");
  EXPECT_EQ(RunReaderHeadless(dir.path(), {"--keys=Enter"}).exit_code, 5);

  TempDir other;
  CopySampleIssue(other.path());
  // Mode 0200 leaves no one a read bit, not even the owner.
  ASSERT_EQ(chmod((other.path() + "/NEWS0009.ORM").c_str(), 0200), 0);
  // The folder itself is opened to everyone, so that the refusal can come only from the data file.
  ASSERT_EQ(chmod(other.path().c_str(), 0777), 0);
  const std::string directory = other.path();
  // Root is not held back by permission bits, so the run has to be made as an ordinary user to
  // meet the refusal.
  const int code = RunAsUnprivileged([&] { return RunReaderHeadless(directory, {"--keys=Enter"}).exit_code; });
  EXPECT_EQ(code, 5);
}

TEST(Startup, AReadOnlyDataFileStillOpens) {
  TempDir dir;
  CopySampleIssue(dir.path());
  // With no write bit left, an open that asked for writing would be refused to an ordinary user.
  ASSERT_EQ(chmod((dir.path() + "/NEWS0009.ORM").c_str(), 0444), 0);
  // The font loader puts its temporary files in the issue's folder, so the other user must be able
  // to write there.
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  const std::string directory = dir.path();
  const int code = RunAsUnprivileged([&] { return RunReaderHeadless(directory, {"--keys=Enter Esc"}).exit_code; });
  EXPECT_EQ(code, 0);
}

TEST(Startup, BadOptionsAndTokensAreRefusedBeforeTheProgramStarts) {
  TempDir dir;
  // Each case pairs the arguments with text that standard error must contain, so the message has
  // to point at the offending part.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"--host=teletype"}, "teletype"},
      {{"--keys=Enter Frob"}, "Frob"},
      {{"--keys=A-Enter"}, "A-Enter"},
      {{"--keys=wait:soon"}, "wait:soon"},
      {{"--keys=ldown"}, "ldown"},
      {{"--scale=0"}, "--scale"},
      {{"--aspect=16:9"}, "unknown aspect '16:9'"},
      {{"--watch"}, "--watch"},
      {{"--watch", "issue"}, "give --watch ISSUE-FOLDER or an issue PATH or -C DIR"},
  };
  for (const auto& [arguments, named] : cases) {
    // The folder holds no issue, so a run that got as far as opening the data file would end with
    // 2 instead of 64. In "Enter Frob" the first key is valid, which shows that the whole script
    // is checked before any key is played.
    const ProcessResult run = RunReaderHeadless(dir.path(), arguments);
    EXPECT_EQ(run.exit_code, 64) << named;
    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << named;
  }
}
}  // namespace
