#include "app/run_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "support/scoped_environment.h"
#include "support/temp_dir.h"

namespace {
// One run folder at a time, made under TMPDIR and gone with what it holds.
TEST(RunFolder, IsOneAtATimeUnderTmpdirAndGoesWithWhatItHolds) {
  TempDir root;
  ScopedEnvironment environment;
  environment.Set("TMPDIR", root.path());
  std::string error;
  std::unique_ptr<RunFolder> folder = RunFolder::Create(error);
  ASSERT_NE(folder, nullptr) << error;
  const std::string path = folder->Path();
  EXPECT_EQ(std::filesystem::path(path).parent_path(), root.path());
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_all);

  std::string second_error;
  EXPECT_EQ(RunFolder::Create(second_error), nullptr);
  EXPECT_EQ(second_error, "a run folder is in use already");

  // What the program makes there: files, and a folder at most.
  const std::string name = std::filesystem::path(path).filename();
  std::filesystem::create_directory(path + "/SUB");
  root.Write(name + "/ORMTEMP0.COM", "x");
  root.Write(name + "/ORMTEMP1.COM", "x");
  folder->Empty();
  EXPECT_TRUE(std::filesystem::is_empty(path));
  root.Write(name + "/AGAIN.TXT", "x");
  folder.reset();
  EXPECT_FALSE(std::filesystem::exists(path));

  // Once it has gone, another can be made.
  folder = RunFolder::Create(error);
  EXPECT_NE(folder, nullptr) << error;
}

// Where run folders are made, and what a person is told to do when that
// place fails them.
TEST(RunFolder, LiesUnderTmpdirOrTmp) {
  ScopedEnvironment environment;
  for (const auto& [tmpdir, root] : {std::pair<std::optional<std::string>, std::string>{std::nullopt, "/tmp"},
                                     {"", "/tmp"},
                                     {"/var/scratch", "/var/scratch"}}) {
    if (tmpdir) {
      environment.Set("TMPDIR", *tmpdir);
    } else {
      environment.Unset("TMPDIR");
    }
    EXPECT_EQ(TemporaryRoot(), root) << tmpdir.value_or("(unset)");
  }
  const std::string full = "TMPDIR (/t) is full: free some space there, or point TMPDIR at another folder";
  const std::string closed = "TMPDIR (/t) cannot take it: point TMPDIR at a folder you may write";
  for (const auto& [error_number, advice] : {std::pair<int, std::string>{ENOSPC, full},
                                             {EDQUOT, full},
                                             {EACCES, closed},
                                             {EROFS, closed},
                                             {ENOENT, closed}}) {
    EXPECT_EQ(TemporaryRootAdvice("/t", error_number), advice) << error_number;
  }
}

TEST(RunFolder, UnderATmpdirPathTooLongIsRefusedWithTheAdvice) {
  TempDir root;
  ScopedEnvironment environment;
  const std::string tmpdir = root.path() + "/" + std::string(4096, 'x');
  environment.Set("TMPDIR", tmpdir);
  std::string error;
  EXPECT_EQ(RunFolder::Create(error), nullptr);
  EXPECT_EQ(error, "cannot make a private folder to run in under " + tmpdir + ": File name too long; TMPDIR (" +
                       tmpdir + ") cannot take it: point TMPDIR at a folder you may write");
  // Nothing was armed: another can be made at once.
  environment.Set("TMPDIR", root.path());
  EXPECT_NE(RunFolder::Create(error), nullptr) << error;
}

// A folder inside with something in it cannot go: the rest does, and
// emptying ends.
TEST(RunFolder, EmptyingLeavesWhatCannotGo) {
  TempDir root;
  ScopedEnvironment environment;
  environment.Set("TMPDIR", root.path());
  std::string error;
  std::unique_ptr<RunFolder> folder = RunFolder::Create(error);
  ASSERT_NE(folder, nullptr) << error;
  const std::string name = std::filesystem::path(folder->Path()).filename();
  std::filesystem::create_directories(folder->Path() + "/SUB/DEEPER");
  root.Write(name + "/ORMTEMP0.COM", "x");
  folder->Empty();
  EXPECT_EQ(FolderEntries(folder->Path()), std::set<std::string>{"SUB"});
  std::filesystem::remove_all(folder->Path() + "/SUB");
}

siginfo_t g_seen_info;
int g_seen_signal = 0;
void NoteSignal(int signal_number, siginfo_t* info, void*) {
  g_seen_signal = signal_number;
  g_seen_info = *info;
}

// An ending signal with a handler of its own before the folder was made is
// that handler's, told all it was told; an ignored one stays ignored; both
// are as they were once the folder has gone.
TEST(RunFolder, LeavesEndingSignalsToTheHandlersBeforeIt) {
  TempDir root;
  ScopedEnvironment environment;
  environment.Set("TMPDIR", root.path());
  struct sigaction noting {}, ignoring {}, hup_before {}, pipe_before {};
  noting.sa_sigaction = NoteSignal;
  noting.sa_flags = SA_SIGINFO;
  sigemptyset(&noting.sa_mask);
  ignoring.sa_handler = SIG_IGN;
  sigemptyset(&ignoring.sa_mask);
  ASSERT_EQ(sigaction(SIGHUP, &noting, &hup_before), 0);
  ASSERT_EQ(sigaction(SIGPIPE, &ignoring, &pipe_before), 0);
  std::string error;
  std::unique_ptr<RunFolder> folder = RunFolder::Create(error);
  ASSERT_NE(folder, nullptr) << error;
  struct sigaction now {};
  sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_NE(now.sa_sigaction, &NoteSignal) << "the folder's handler goes first";

  g_seen_signal = 0;
  raise(SIGHUP);
  EXPECT_EQ(g_seen_signal, SIGHUP);
  EXPECT_EQ(g_seen_info.si_pid, getpid());
  EXPECT_TRUE(std::filesystem::exists(folder->Path())) << "the handler before decides what the signal does";
  raise(SIGPIPE);
  EXPECT_TRUE(std::filesystem::exists(folder->Path()));

  const std::string path = folder->Path();
  folder.reset();
  EXPECT_FALSE(std::filesystem::exists(path));
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_sigaction, &NoteSignal);
  sigaction(SIGHUP, &hup_before, nullptr);
  sigaction(SIGPIPE, &pipe_before, nullptr);
}

// A fault the process makes itself (not a signal sent to it) takes the
// folder with it, and then ends the process as it would have.
TEST(RunFolder, GoesWithAFaultOfTheProcess) {
  TempDir root;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("TMPDIR", root.path().c_str(), 1);
    std::string error;
    std::unique_ptr<RunFolder> folder = RunFolder::Create(error);
    if (folder == nullptr) _exit(3);
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) _exit(4);
    *static_cast<volatile char*>(page) = 1;
    _exit(5);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // By the fault itself, or by a sanitizer's report of it.
  EXPECT_TRUE(WIFSIGNALED(status) ? WTERMSIG(status) == SIGSEGV : WEXITSTATUS(status) != 0 &&
                                                                      WEXITSTATUS(status) < 3)
      << status;
  EXPECT_TRUE(FolderEntries(root.path()).empty());
}
}  // namespace
