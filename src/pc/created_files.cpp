/*
 * Notes the host paths of created files in a fixed table and unlinks those still noted, on request
 * or when an ending signal arrives. Each slot's flag says whether its path counts.
 */
#include "pc/created_files.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace {
constexpr std::size_t kMaxNotedFiles = 8;
constexpr std::size_t kMaxPathBytes = 4096;

struct NotedFile {
  std::atomic<bool> used{false};
  std::array<char, kMaxPathBytes> path{};
};
std::array<NotedFile, kMaxNotedFiles> g_noted;
// A signal handler may use only atomics that take no lock.
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr auto kEndingSignals = std::to_array<int>({SIGINT, SIGTERM, SIGHUP, SIGQUIT});

void OnEndingSignal(int signal_number) {
  RemoveCreatedFiles();
  // With the default action restored, raising the signal again ends the process with that signal
  // as its cause.
  signal(signal_number, SIG_DFL);
  raise(signal_number);  // the handler runs with the signal unblocked
}
}  // namespace

void NoteCreatedFile(const std::string& host_path) {
  // A path that does not fit with its zero is not noted.
  if (host_path.size() >= kMaxPathBytes) return;
  for (NotedFile& noted : g_noted) {
    if (noted.used) continue;
    std::memcpy(noted.path.data(), host_path.c_str(), host_path.size() + 1);
    // Set after the path is complete, so a handler cannot read half a path.
    noted.used = true;
    return;
  }
}

void ForgetCreatedFile(const std::string& host_path) {
  for (NotedFile& noted : g_noted) {
    if (noted.used && host_path == noted.path.data()) noted.used = false;
  }
}

void RemoveCreatedFiles() {
  for (NotedFile& noted : g_noted) {
    if (noted.used.exchange(false)) unlink(noted.path.data());
  }
}

void RemoveCreatedFilesOnEndingSignals() {
  for (int signal_number : kEndingSignals) {
    struct sigaction previous {};
    sigaction(signal_number, nullptr, &previous);
    // One ignored stays ignored; one a library handles (the window's, which
    // turns it into a request to quit) stays the library's.
    if (previous.sa_handler != SIG_DFL || (previous.sa_flags & SA_SIGINFO)) continue;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    action.sa_flags = SA_NODEFER | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
  }
}
