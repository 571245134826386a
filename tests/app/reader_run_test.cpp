// How the launcher ends a run whose host cannot start: the same way for
// every host, with one sentence and one status.
#include "app/reader_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/exit_status.h"
#include "hosts/input/issue_file.h"
#include "hosts/preview/issue_preview.h"
#include "hosts/terminal/terminal_host.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/program_exit.h"
#include "program/menu/menu_definition.h"
#include "program/resources/text_font.h"
#include "program/shell/failure_sentences.h"
#include "support/run_binary.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

int RunInProcess(const std::vector<std::string>& arguments, void (*program)(),
                 const PreviewHooks* preview = nullptr) {
  std::vector<const char*> argv{"ormnews"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return RunReader(static_cast<int>(argv.size()), argv.data(), {{&TextFont, &TextFontUnicode}, program, ExplainFailure},
                   preview);
}

void EndsAtOnce() { throw ProgramExit{0, EndReason::Exit}; }

// A program that finds its run folder gone (a cleaner of TMPDIR took it)
// when it asks for another issue, or has new sources packed.
void RemoveTheRunFolder() {
  const fs::path folder = fs::current_path();
  ASSERT_EQ(folder.filename().string().rfind("ormnews-", 0), 0u) << folder;
  fs::remove_all(folder);
}
void DropsAnIssueOnAGoneRunFolder() {
  RemoveTheRunFolder();
  throw OpenIssueRequest{ORM_SAMPLE_ISSUE};
}
// Dropped, and gone before it could be placed.
void DropsAGoneIssue() { throw OpenIssueRequest{"gone.orm"}; }
void ReloadsIntoAGoneRunFolder() {
  RemoveTheRunFolder();
  throw PreviewReload{"new bytes"};
}

// Sources that always pack to the sample issue.
PackedSources PackTheSample(const std::string&) {
  std::ifstream sample(ORM_SAMPLE_ISSUE, std::ios::binary);
  return {std::string(std::istreambuf_iterator<char>(sample), {}), {}};
}
const PreviewHooks kSamplePreview{&PackTheSample, [] { return PreviewPlace{}; }, [](const PreviewPlace&) {}};

// Every step of the launcher that cannot go on ends the run with one
// sentence and the status docs/style.md gives it. <dir> is a folder with
// the sample issue; TMPDIR is a folder of the test's own (<tmp>), or missing.
struct StepCase {
  const char* what;
  std::vector<std::string> arguments;
  void (*program)();
  bool live_preview;
  bool tmpdir_missing;
  int status;
  std::string says;  // all of standard error; <dir> and <tmp> stand for the folders, <run> for the run folder
};
class FailingSteps : public testing::TestWithParam<StepCase> {};

TEST_P(FailingSteps, EndTheRunWithOneSentenceAndTheirStatus) {
  const StepCase& step = GetParam();
  TempDir dir;
  CopySampleIssue(dir.path());
  fs::create_directories(dir.File("tmp"));
  // More than any key script: a hole, so it costs no disk.
  dir.Write("huge.keys", "Enter");
  fs::resize_file(dir.File("huge.keys"), (std::size_t{16} << 20) + 1);
  ScopedEnvironment environment;
  environment.Set("TMPDIR", dir.File(step.tmpdir_missing ? "gone" : "tmp"));
  const auto placed = [&](std::string text) {
    for (const auto& [word, meant] :
         {std::pair<std::string, std::string>{"<dir>", dir.path()}, {"<tmp>", dir.File("tmp")}}) {
      for (std::size_t at = 0; (at = text.find(word, at)) != std::string::npos; at += meant.size()) {
        text.replace(at, word.size(), meant);
      }
    }
    return text;
  };
  std::vector<std::string> arguments{"--host=headless"};
  for (const std::string& argument : step.arguments) arguments.push_back(placed(argument));
  testing::internal::CaptureStderr();
  const int status = RunInProcess(arguments, step.program, step.live_preview ? &kSamplePreview : nullptr);
  // The run folder's name is mkdtemp's.
  const std::string err =
      std::regex_replace(testing::internal::GetCapturedStderr(), std::regex("/ormnews-[A-Za-z0-9]{6}"), "/<run>");
  EXPECT_EQ(status, step.status);
  EXPECT_EQ(err, placed(step.says));
  EXPECT_TRUE(FolderEntries(dir.File("tmp")).empty()) << "no run folder is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailingSteps,
    testing::Values(
        StepCase{"no_live_preview_in_this_build", {"--watch", "<dir>"}, EndsAtOnce, false, false, kUsageStatus,
                 "ormnews: this build has no live preview (--watch)\n"},
        StepCase{"sources_that_cannot_be_watched", {"--watch=<dir>/gone"}, EndsAtOnce, true, false, kNoInputStatus,
                 "ormnews: cannot watch <dir>/gone: No such file or directory\n"},
        StepCase{"no_tmpdir_for_the_preview", {"--watch", "<dir>"}, EndsAtOnce, true, true, kNoInputStatus,
                 "ormnews: cannot make a private folder to run in under <dir>/gone: No such file or directory; TMPDIR "
                 "(<dir>/gone) cannot take it: point TMPDIR at a folder you may write\n"},
        StepCase{"a_key_script_too_large", {"-C", "<dir>", "--keys-file=<dir>/huge.keys"}, EndsAtOnce, false, false,
                 kNoInputStatus,
                 "ormnews: cannot read the key script <dir>/huge.keys: is larger than 16 MiB, more than a key script "
                 "needs\n"},
        StepCase{"a_fault_of_the_reader", {"-C", "<dir>"},
                 [] { throw std::runtime_error("a test's fault"); }, false, false, kInternalErrorStatus,
                 "ormnews: internal error: a test's fault\n"},
        StepCase{"an_issue_dropped_on_a_gone_run_folder", {"<dir>/NEWS0009.ORM"}, DropsAnIssueOnAGoneRunFolder, false,
                 false, kNoInputStatus,
                 std::string("ormnews: cannot copy the issue ") + ORM_SAMPLE_ISSUE + " into <tmp>/<run>: No such file "
                 "or directory; TMPDIR (<tmp>) cannot take it: point TMPDIR at a folder you may write\n"},
        StepCase{"an_issue_dropped_and_gone", {"-C", "<dir>"}, DropsAGoneIssue, false, false, kNoInputStatus,
                 "ormnews: cannot read the issue gone.orm: No such file or directory\n"},
        StepCase{"sources_reloaded_into_a_gone_run_folder", {"--watch=<dir>"}, ReloadsIntoAGoneRunFolder, true, false,
                 kNoInputStatus,
                 "ormnews: <tmp>/<run>/NEWS0009.ORM: the folder <tmp>/<run> does not exist; make it first\n"}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.what); });

TEST(ReaderRun, AHostThatCannotStartOnceTheProgramRunsEndsAsOneThatCouldNotBeMade) {
  TempDir dir;
  testing::internal::CaptureStderr();
  const int status = RunInProcess({"--host=headless", "-C", dir.path()},
                         [] { throw HostCannotStart{"cannot start the host: it is a test"}; });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, kHostUnavailableStatus);
  EXPECT_EQ(err, "ormnews: cannot start the host: it is a test\n");

  // A host that cannot be made at all (a terminal, with standard input no
  // terminal): the same status, one sentence.
  std::vector<std::string> command = ReaderCommand();
  command.insert(command.end(), {"--host=terminal", "-C", dir.path()});
  const ProcessResult terminal = RunProcess(command);
  EXPECT_EQ(terminal.exit_code, kHostUnavailableStatus);
  EXPECT_EQ(terminal.err.rfind("ormnews: the terminal host needs", 0), 0u) << terminal.err;
  EXPECT_EQ(terminal.err.find('\n'), terminal.err.size() - 1) << terminal.err;
}

// An issue dropped on the reader while it reads one named on the command
// line takes the first one's place in the run folder, and the run goes on
// under the new issue's name, its place followed from its start.
std::string g_to_drop;
std::string g_read_after_the_drop;
void DropsAnIssueThenFindsItsIndexDamaged() {
  if (!g_to_drop.empty()) throw OpenIssueRequest{std::exchange(g_to_drop, {})};
  std::ifstream placed("NEWS0009.ORM", std::ios::binary);
  g_read_after_the_drop.assign(std::istreambuf_iterator<char>(placed), {});
  MenuErrorShown = kMenuErrorNoEnd;
  throw ProgramExit{kMenuErrorExitCode, EndReason::Exit};
}

// Its place is followed whether it is kept (--resume) or was only asked for (--open).
class DroppedIssue : public testing::TestWithParam<const char*> {};

TEST_P(DroppedIssue, AfterOneNamedIsReadInItsPlaceAndNamedInTheSentence) {
  TempDir dir;
  CopySampleIssue(dir.path());
  dir.Write("dropped issue.orm", "the dropped issue's bytes");
  fs::create_directories(dir.File("tmp"));
  ScopedEnvironment environment;
  environment.Set("TMPDIR", dir.File("tmp"));
  environment.Set("XDG_STATE_HOME", dir.File("state"));
  g_to_drop = dir.File("dropped issue.orm");
  g_read_after_the_drop.clear();
  const uint8_t shown_before = MenuErrorShown;
  testing::internal::CaptureStderr();
  const int status =
      RunInProcess({"--host=headless", GetParam(), dir.File("NEWS0009.ORM")}, DropsAnIssueThenFindsItsIndexDamaged);
  const std::string err = testing::internal::GetCapturedStderr();
  MenuErrorShown = shown_before;
  EXPECT_EQ(status, kMenuErrorExitCode);
  EXPECT_EQ(g_read_after_the_drop, "the dropped issue's bytes");
  EXPECT_EQ(err, "ormnews: the data file's index is damaged, so the menu cannot be shown; `ormtool check '" +
                     dir.File("dropped issue.orm") + "'` says where.\n");
  EXPECT_TRUE(FolderEntries(dir.File("tmp")).empty());
}

INSTANTIATE_TEST_SUITE_P(Placed, DroppedIssue, testing::Values("--resume", "--open=2.1"));

// Standard output that fails without a system error to name (a stream
// already failed) loses the final screen all the same, and says so.
TEST(ReaderRun, AFinalScreenLostWithoutAReasonSaysTheWriteFailed) {
  TempDir dir;
  CopySampleIssue(dir.path());
  testing::internal::CaptureStderr();
  std::cout.setstate(std::ios::badbit);
  const int status = RunInProcess({"--host=headless", "-C", dir.path()}, EndsAtOnce);
  std::cout.clear();
  EXPECT_EQ(status, kOutputErrorStatus);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ormnews: the final screen could not be written to standard output: the write failed\n");
}

// A terminal whose settings cannot be read (here a pipe) cannot start: it
// says so when the program first shows something, not as an internal error.
TEST(ReaderRun, ATerminalThatCannotStartSaysWhy) {
  std::array<int, 2> fds{};
  ASSERT_EQ(pipe(fds.data()), 0);
  TerminalHostOptions options;
  options.input_fd = fds[0];
  options.output_fd = fds[1];
  TerminalHost host(options);
  Machine machine(host);
  try {
    host.Present(machine);
    ADD_FAILURE() << "the terminal started on a pipe";
  } catch (const HostCannotStart& failure) {
    EXPECT_EQ(failure.sentence.rfind("cannot start the terminal: the terminal's settings cannot be read", 0), 0u)
        << failure.sentence;
  }
  close(fds[0]);
  close(fds[1]);
}
}  // namespace
