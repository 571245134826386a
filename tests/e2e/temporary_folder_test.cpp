// ormnews PATH runs the program in a private folder under TMPDIR: what it
// places there is bounded by what the format can reach, and a TMPDIR that
// is full, fills up or cannot be written ends the run with a sentence that
// names TMPDIR and says what to do. Each TMPDIR here is a small file system
// of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "formats/data_file_format.h"
#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "support/small_file_system.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
constexpr const char* kThroughAnArticle = "--keys=Enter Enter snap Esc Esc";
constexpr std::size_t kPageBytes = 4096;

std::size_t WholePages(std::size_t bytes) { return (bytes + kPageBytes - 1) / kPageBytes * kPageBytes; }

struct TmpdirRun {
  bool mounted = false;
  ProcessResult result;
  std::set<std::string> left;  // what the run left in TMPDIR
};

// The reader on `issue` with a TMPDIR of `bytes` (read-only when asked),
// started in a folder of its own; `during` runs beside it.
TmpdirRun RunWithTmpdir(const TempDir& dir, const std::string& issue, std::size_t bytes, bool read_only,
                        const std::vector<std::string>& arguments,
                        const std::function<void(const std::atomic<bool>&)>& during = {}) {
  const std::string runs = dir.File("runs");
  fs::create_directories(runs);
  fs::create_directories(dir.File("work"));
  const int status = RunWithSmallFileSystem(runs, bytes, read_only, [&] {
    std::vector<std::string> command = {ORM_READER_BINARY, "--host=headless", issue};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (chdir(dir.File("work").c_str()) != 0) return 1;
    std::atomic<bool> done{false};
    std::thread beside;
    if (during) beside = std::thread([&] { during(done); });
    const ProcessResult run = RunProcess(command, {"TMPDIR=" + runs});
    done = true;
    if (beside.joinable()) beside.join();
    std::ofstream(dir.File("status")) << run.exit_code;
    std::ofstream(dir.File("out")) << run.out;
    std::ofstream(dir.File("err")) << run.err;
    std::ofstream left(dir.File("left"));
    for (const auto& entry : fs::directory_iterator(runs)) left << entry.path().filename().string() << "\n";
    return 0;
  });
  TmpdirRun run;
  if (status == kNoSmallFileSystem) return run;
  run.mounted = true;
  EXPECT_EQ(status, 0);
  run.result.exit_code = std::stoi(dir.Read("status"));
  run.result.out = dir.Read("out");
  run.result.err = dir.Read("err");
  std::istringstream left(dir.Read("left"));
  for (std::string name; std::getline(left, name);) run.left.insert(name);
  return run;
}

#define SKIP_WITHOUT_MOUNTS(run) \
  if (!(run).mounted) GTEST_SKIP() << "no mount namespace may be made here, so no TMPDIR of the test's own"

std::vector<nlohmann::json> SampleScreens(const TempDir& dir) {
  fs::create_directories(dir.File("plain"));
  CopySampleIssue(dir.File("plain"));
  const ProcessResult run = RunReaderHeadless(dir.File("plain"), {kThroughAnArticle, "--dump=" + dir.File("plain.jsonl")});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return ReadDump(dir.File("plain.jsonl"));
}

void ExpectSameScreens(const std::vector<nlohmann::json>& dump, const std::vector<nlohmann::json>& expected) {
  ASSERT_EQ(dump.size(), expected.size());
  for (std::size_t i = 0; i < dump.size(); ++i) {
    EXPECT_EQ(dump[i]["text"], expected[i]["text"]) << "snapshot " << i;
    EXPECT_EQ(dump[i]["attrs"], expected[i]["attrs"]) << "snapshot " << i;
  }
}

// The sample issue, then zeros (a hole, free on disk) to `bytes`.
std::string PaddedIssue(const TempDir& dir, std::size_t bytes) {
  CopySampleIssue(dir.path());
  const std::string issue = dir.File("padded.orm");
  fs::rename(dir.File("NEWS0009.ORM"), issue);
  fs::resize_file(issue, bytes);
  return issue;
}

// A TMPDIR with room for the bytes the format reaches and little more: a
// copy of more than those cannot be made in it. The file is far larger, or
// grows far past them while the reader copies it.
struct LargeCase {
  const char* what;
  std::size_t bytes;
  bool growing;
};
class LargeIssues : public testing::TestWithParam<LargeCase> {};

TEST_P(LargeIssues, AreCopiedOnlyAsFarAsTheFormatReachesAndReadTheSame) {
  TempDir dir;
  const std::vector<nlohmann::json> expected = SampleScreens(dir);
  const std::string issue = PaddedIssue(dir, GetParam().bytes);
  const auto grow = [&](const std::atomic<bool>& done) {
    for (std::size_t size = GetParam().bytes; !done && size < (std::size_t{4} << 30); size += 16u << 20) {
      fs::resize_file(issue, size);
    }
  };
  const std::string dump = dir.File("d.jsonl");
  const TmpdirRun run = RunWithTmpdir(dir, issue, WholePages(kReachableDataFileBytes) + (64u << 10), false,
                                      {kThroughAnArticle, "--dump=" + dump},
                                      GetParam().growing ? grow : std::function<void(const std::atomic<bool>&)>{});
  SKIP_WITHOUT_MOUNTS(run);
  EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.err, "");
  ExpectSameScreens(ReadDump(dump), expected);
  EXPECT_TRUE(run.left.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, LargeIssues,
                         testing::Values(LargeCase{"of_200_MB", 200u << 20, false},
                                         LargeCase{"growing", 60000, true}),
                         [](const testing::TestParamInfo<LargeCase>& info) { return std::string(info.param.what); });

// Every way TMPDIR fails names TMPDIR and says what to do, in one sentence,
// and leaves nothing behind.
struct TmpdirCase {
  const char* what;
  std::size_t bytes;  // 0: the sample issue's whole pages, room for it and nothing else
  bool read_only;
  int status;
  const char* says;  // "RUNS" stands for TMPDIR
};
class FailingTmpdirs : public testing::TestWithParam<TmpdirCase> {};

TEST_P(FailingTmpdirs, EndWithASentenceThatNamesTmpdir) {
  TempDir dir;
  CopySampleIssue(dir.path());
  const std::size_t bytes = GetParam().bytes != 0 ? GetParam().bytes : WholePages(fs::file_size(dir.File("NEWS0009.ORM")));
  const TmpdirRun run = RunWithTmpdir(dir, dir.File("NEWS0009.ORM"), bytes, GetParam().read_only, {"--keys=Enter Esc Esc"});
  SKIP_WITHOUT_MOUNTS(run);
  EXPECT_EQ(run.result.exit_code, GetParam().status) << run.result.err;
  std::string says = GetParam().says;
  for (std::size_t at; (at = says.find("RUNS")) != std::string::npos;) says.replace(at, 4, dir.File("runs"));
  EXPECT_NE(run.result.err.find(says), std::string::npos) << run.result.err;
  EXPECT_EQ(std::count(run.result.err.begin(), run.result.err.end(), '\n'), 1) << run.result.err;
  EXPECT_TRUE(run.left.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailingTmpdirs,
    testing::Values(
        // The issue fits, the font loader the program writes after it does not.
        TmpdirCase{"full_after_the_copy", 0, false, 101,
                   "could not be written whole: the disk is full. The reader writes its font loader for a moment "
                   "into a private folder under TMPDIR, and TMPDIR (RUNS) is full: free some space there, or "
                   "point TMPDIR at another folder."},
        TmpdirCase{"too_small_for_the_copy", 16384, false, 66,
                   "No space left on device; TMPDIR (RUNS) is full: free some space there, or point TMPDIR"},
        TmpdirCase{"read_only", 65536, true, 66,
                   "cannot make a private folder to run in under RUNS: Read-only file system; TMPDIR (RUNS) "
                   "cannot take it: point TMPDIR at a folder you may write"}),
    [](const testing::TestParamInfo<TmpdirCase>& info) { return std::string(info.param.what); });
// Without PATH the reader writes its font loader beside the issue; when
// that folder is full the sentence says to run it elsewhere or name the issue.
TEST(FullFolder, OfTheIssueSaysWhereElseToRun) {
  TempDir dir;
  CopySampleIssue(dir.path());
  const std::string folder = dir.File("full");
  fs::create_directories(folder);
  const std::size_t bytes = WholePages(fs::file_size(dir.File("NEWS0009.ORM")));
  const int status = RunWithSmallFileSystem(folder, bytes, false, [&] {
    fs::copy_file(dir.File("NEWS0009.ORM"), folder + "/NEWS0009.ORM");
    const ProcessResult run = RunReaderHeadless(folder, {"--keys=Enter Esc Esc"});
    std::ofstream(dir.File("err")) << run.err;
    return run.exit_code;
  });
  if (status == kNoSmallFileSystem) GTEST_SKIP() << "no mount namespace may be made here, so no full folder";
  EXPECT_EQ(status, 101);
  EXPECT_EQ(dir.Read("err"), "ormnews: ORMTEMP0.COM in " + folder +
                                 " could not be written whole: the disk is full. The reader writes its font loader "
                                 "into the current folder for a moment; run it in a folder you may write, or name "
                                 "the issue (ormnews PATH) to have it run in a private folder of its own.\n");
}
}  // namespace
