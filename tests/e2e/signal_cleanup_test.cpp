// An ending signal while the font loader's temporary files are in the
// issue's folder removes them, and the dump's temporary, before the reader
// ends.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

bool IsTemporary(std::string_view name) { return name.starts_with("ORMTEMP") || name.ends_with(".part"); }

bool AnyTemporary(const std::string& directory) {
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (IsTemporary(entry.path().filename().string())) return true;
  }
  return false;
}

// Starts the reader, stops it as soon as a temporary appears, and sends the
// signal while it is stopped. True when the temporary was there to remove.
bool SignalWhileTheTemporaryIsThere(const std::string& directory, int signal_number, int& status) {
  const int watch = inotify_init1(IN_CLOEXEC);
  inotify_add_watch(watch, directory.c_str(), IN_CREATE);
  std::vector<std::string> arguments = {ORM_READER_BINARY, "--host=headless", "-C", directory, "--keys=Enter",
                                        "--dump=" + directory + "/run.jsonl"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  std::array<char, 4096> events{};
  bool stopped = false;
  constexpr int kSliceMs = 100, kSlices = 300;
  for (int slice = 0; slice < kSlices && !stopped; ++slice) {
    pollfd ready{watch, POLLIN, 0};
    if (poll(&ready, 1, kSliceMs) <= 0) continue;
    const ssize_t got = read(watch, events.data(), events.size());
    if (got <= 0) break;
    for (ssize_t at = 0; at < got && !stopped;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
      if (event->len > 0 && std::string_view(event->name).starts_with("ORMTEMP")) {
        kill(child, SIGSTOP);
        stopped = true;
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  close(watch);
  int wait_status = 0;
  if (!stopped) kill(child, SIGKILL);
  waitpid(child, &wait_status, WUNTRACED);
  const bool there = stopped && AnyTemporary(directory);
  kill(child, signal_number);
  kill(child, SIGCONT);
  waitpid(child, &wait_status, 0);
  status = wait_status;
  return there;
}

// The temporaries live for milliseconds: on a busy machine the stop may
// come too late, and the run is tried again.
TEST(SignalCleanup, EndingSignalsRemoveTheTemporaryFiles) {
  constexpr int kTries = 40;
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    bool caught = false;
    for (int attempt = 0; attempt < kTries && !caught; ++attempt) {
      TempDir dir;
      CopySampleIssue(dir.path());
      int status = 0;
      caught = SignalWhileTheTemporaryIsThere(dir.path(), signal_number, status);
      if (!caught) continue;
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
      EXPECT_FALSE(AnyTemporary(dir.path()));
    }
    EXPECT_TRUE(caught) << "no run was stopped while a temporary was there";
  }
}
}  // namespace
