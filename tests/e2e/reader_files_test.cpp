// What the reader does with the files it is given: outputs that are not
// regular files are written in place and kept, lost output is reported with
// status 74, inputs that are not regular files are refused without a hang,
// and each refusal says what is wrong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "support/crafted_data_file.h"
#include "support/run_binary.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
constexpr int kOutputErrorStatus = 74;
// The timeout command uses 124 for an expired limit too, but not when the signal it sends is KILL,
// so a 124 seen through RunBounded is the reader's own status and not a hang.
constexpr int kInputExhausted = 124;

// The headless reader, killed if it hangs.
ProcessResult RunBounded(const std::string& directory, const std::vector<std::string>& arguments) {
  // The limit is 30 seconds, and KILL cannot be caught or ignored, so a reader stuck opening or
  // reading a FIFO still ends. Changing the signal would let a hang pass for kInputExhausted.
  std::vector<std::string> command = {"/usr/bin/timeout", "-s", "KILL", "30", ORM_READER_BINARY, "--host=headless", "-C",
                                      directory};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProcess(command);
}

// The exit status and standard error of the reader with standard output on `out_path`.
ProcessResult RunWithStandardOutput(const std::string& directory, const std::string& out_path) {
  // Only standard error goes through the pipe; standard output goes straight to the file under
  // test, so the result's out field stays unset.
  std::array<int, 2> err_pipe{};
  if (pipe(err_pipe.data()) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Opened without O_CREAT, so out_path must already exist; a wrong path fails instead of quietly
  // becoming a regular file.
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
  std::vector<std::string> arguments = {ORM_READER_BINARY, "--host=headless", "-C", directory, "--keys="};
  std::vector<char*> argv;
  // The pointers lead into the strings of arguments, which must stay unchanged until posix_spawn
  // has returned.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  ProcessResult result;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to go before the read loop, or read would wait for an
  // end of file that cannot come while this process holds the pipe open.
  close(err_pipe[1]);
  if (spawned == 0) {
    std::array<char, 4096> buffer{};
    // The pipe is drained before waitpid: a child that filled it while the parent was waiting
    // would block, and neither would go on.
    for (ssize_t got; (got = read(err_pipe[0], buffer.data(), buffer.size())) > 0;) result.err.append(buffer.data(), got);
    int status = 0;
    waitpid(child, &status, 0);
    // Death by a signal becomes 128 plus its number, as a shell reports it: SIGKILL, 9, gives 137,
    // which cannot be taken for status 74.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  close(err_pipe[0]);
  return result;
}

// GoogleTest builds a new fixture for each test, so the FIFOs, devices and folders one test makes
// in dir_ are not there for the next.
class ReaderFiles : public ::testing::Test {
 protected:
  void SetUp() override { CopySampleIssue(dir_.path()); }
  std::string At(const std::string& name) const { return dir_.path() + "/" + name; }
  TempDir dir_;
};

TEST_F(ReaderFiles, AScreenshotIntoAFifoIsWrittenInPlace) {
  MakeFifo(At("shot.fifo"));
  MakeFifo(At("script.fifo"));
  // Both readers are started before the program runs, because opening a FIFO for writing normally
  // blocks until something has it open for reading.
  auto final_shot = ReadFifoUntilClosed(At("shot.fifo"));
  auto script_shot = ReadFifoUntilClosed(At("script.fifo"));
  // Two ways to a screenshot are covered in one run: the shot command in the key script and the
  // --screenshot option, each with its own FIFO.
  const ProcessResult run = RunBounded(dir_.path(), {"--keys=shot:" + At("script.fifo"), "--screenshot=" + At("shot.fifo")});
  EXPECT_EQ(run.exit_code, kInputExhausted) << run.err;
  // The first eight bytes are the PNG signature, enough to show that image data came through the
  // pipe.
  EXPECT_EQ(final_shot.get().substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(script_shot.get().substr(0, 8), "\x89PNG\r\n\x1a\n");
  // A reader that wrote a temporary file and renamed it over the target would leave a regular file
  // here.
  EXPECT_EQ(EntryKind(At("shot.fifo")), "fifo");
  EXPECT_EQ(EntryKind(At("script.fifo")), "fifo");
}

TEST_F(ReaderFiles, ADumpIntoAFifoIsWrittenInPlace) {
  MakeFifo(At("dump.fifo"));
  auto dump = ReadFifoUntilClosed(At("dump.fifo"));
  const ProcessResult run = RunBounded(dir_.path(), {"--keys=snap", "--dump=" + At("dump.fifo")});
  EXPECT_EQ(run.exit_code, kInputExhausted) << run.err;
  const std::string lines = dump.get();
  // The snap key and the end of the run are looked for separately, so the stream must carry both
  // the record asked for and the closing one, whose reason matches status 124.
  EXPECT_NE(lines.find("{\"kind\": \"snap\""), std::string::npos) << lines.substr(0, 200);
  EXPECT_NE(lines.find("\"reason\": \"input exhausted\""), std::string::npos);
  EXPECT_EQ(EntryKind(At("dump.fifo")), "fifo");
}

TEST_F(ReaderFiles, OutputsOnDevicesAreKeptAndAFullOneIsStatus74) {
  // The nodes are made in the test's own folder, so an output that got replaced would be one of
  // these and not an entry in /dev.
  if (!MakeDevice(At("null"), kMemoryMajor, kNullMinor) || !MakeDevice(At("full"), kMemoryMajor, kFullMinor)) {
    GTEST_SKIP() << "making device nodes needs privilege";
  }
  const ProcessResult quiet = RunBounded(dir_.path(), {"--keys=", "--screenshot=" + At("null"), "--dump=" + At("null")});
  EXPECT_EQ(quiet.exit_code, kInputExhausted) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(EntryKind(At("null")), "char");

  // Writes to the full device fail with ENOSPC although opening it succeeds, so this reaches the
  // error path of writing, not that of opening.
  const ProcessResult dump = RunBounded(dir_.path(), {"--keys=snap", "--dump=" + At("full")});
  EXPECT_EQ(dump.exit_code, kOutputErrorStatus);
  EXPECT_EQ(dump.err, "ormnews: the dump was not written whole: " + At("full") + ": cannot write: No space left on device\n");
  const ProcessResult shot = RunBounded(dir_.path(), {"--keys=", "--screenshot=" + At("full")});
  EXPECT_EQ(shot.exit_code, kOutputErrorStatus);
  EXPECT_EQ(shot.err, "ormnews: the screenshot was not written: " + At("full") + ": cannot write: No space left on device\n");
  EXPECT_EQ(EntryKind(At("full")), "char");

  const ProcessResult out = RunWithStandardOutput(dir_.path(), At("full"));
  EXPECT_EQ(out.exit_code, kOutputErrorStatus);
  EXPECT_EQ(out.err, "ormnews: the final screen could not be written to standard output: No space left on device\n");
}

TEST_F(ReaderFiles, FoldersAreRefusedAsOutputsAndAsTheKeyScript) {
  fs::create_directory(At("folder"));
  // The same folder gives 66 as the dump but 74 as the screenshot, so the two statuses are checked
  // apart.
  const ProcessResult dump = RunBounded(dir_.path(), {"--keys=", "--dump=" + At("folder")});
  EXPECT_EQ(dump.exit_code, 66);
  EXPECT_EQ(dump.err, "ormnews: cannot write the dump " + At("folder") + ": is a folder; give a file name\n");
  const ProcessResult shot = RunBounded(dir_.path(), {"--keys=", "--screenshot=" + At("folder")});
  EXPECT_EQ(shot.exit_code, kOutputErrorStatus);
  EXPECT_EQ(shot.err, "ormnews: the screenshot was not written: " + At("folder") + ": is a folder; give a file name\n");
  const ProcessResult keys = RunBounded(dir_.path(), {"--keys-file=" + At("folder")});
  EXPECT_EQ(keys.exit_code, 66);
  EXPECT_EQ(keys.err, "ormnews: cannot read the key script " + At("folder") + ": is a folder, not a file\n");
  EXPECT_EQ(EntryKind(At("folder")), "dir");
}

// The data file as something that is not a regular file: DOS error 5 at
// once, with the host's sentence saying what it is.
TEST_F(ReaderFiles, ADataFileThatIsNotAFileIsRefusedAtOnce) {
  struct Case {
    const char* what;
    // Returns false when the entry cannot be made here, as with a device node without privilege;
    // the loop then passes over that case alone.
    std::function<bool(const std::string&)> make;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a FIFO", [](const std::string& path) { MakeFifo(path); return true; }, "it is a FIFO, not a regular file"},
      {"a link loop", [](const std::string& path) { fs::create_symlink("NEWS0009.ORM", path); return true; },
       "it is a link that leads back to itself (a loop of links)"},
      {"a folder", [](const std::string& path) { return fs::create_directory(path); }, "it is a folder, not a file"},
      {"a link to a zero device",
       [this](const std::string& path) {
         if (!MakeDevice(At("zero"), kMemoryMajor, kZeroMinor)) return false;
         fs::create_symlink(At("zero"), path);
         return true;
       },
       "it is a device, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the name for the new entry, since mkfifo, symlink and mkdir do not replace an
    // existing one.
    fs::remove(At("NEWS0009.ORM"));
    if (!c.make(At("NEWS0009.ORM"))) continue;
    const ProcessResult run = RunBounded(dir_.path(), {"--keys=Enter"});
    EXPECT_EQ(run.exit_code, 5) << run.err;
    EXPECT_NE(run.out.find("Runtime error 005"), std::string::npos) << run.out;
    // rfind from position 0 matches only at the start, so this is a prefix test: the sentence must
    // open the error output, and more text may follow the reason.
    EXPECT_EQ(run.err.rfind("ormnews: NEWS0009.ORM in " + dir_.path() + " could not be opened: " + c.reason + ".", 0), 0u)
        << run.err;
    // remove_all also takes a folder and does not follow links, so the zero device behind the last
    // link stays.
    fs::remove_all(At("NEWS0009.ORM"));
  }
}

TEST_F(ReaderFiles, AMenuRefusedForADamagedIndexSaysSo) {
  // The crafted file holds a single top-level menu, one short of the two that the expected message
  // demands.
  dir_.Write("NEWS0009.ORM", CraftDataFile({{"\\Only", {{"Item", CrLines({"T", "S", "A"})}}}}));
  const ProcessResult run = RunBounded(dir_.path(), {"--keys=Enter"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.out.find("Must be at least two sub-menus"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "ormnews: the data file's index is damaged, so the menu cannot be shown; "
                     "`ormtool check NEWS0009.ORM` says where.\n");
}
}  // namespace
