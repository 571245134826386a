#include "app/run_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
constexpr auto kEndingSignals = std::to_array({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE});
constexpr auto kFatalSignals = std::to_array({SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS});

// What the handlers need, in place before any of them can run: they only
// make system calls on it.
struct HandlerState {
  std::array<char, 4096> path{};
  int fd = -1;
  std::array<struct sigaction, 65> previous{};
  std::array<bool, 65> taken{};
};
HandlerState g_state;
std::atomic<bool> g_armed{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Unlinks every entry of the folder. Async-signal-safe: the entries are
// read straight from the kernel into a buffer on the stack.
void EmptyFolder(int fd) {
  alignas(dirent64) std::array<char, 4096> buffer;
  for (;;) {
    if (lseek(fd, 0, SEEK_SET) < 0) return;
    // glibc takes any buffer here, the web build's C library a dirent's.
    const ssize_t got = getdents64(fd, reinterpret_cast<dirent64*>(buffer.data()), buffer.size());
    if (got <= 0) return;
    bool removed = false;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
      at += entry->d_reclen;
      const char* name = entry->d_name;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      if (unlinkat(fd, name, 0) == 0 || unlinkat(fd, name, AT_REMOVEDIR) == 0) removed = true;
    }
    if (!removed) return;  // what is left cannot go
  }
}

void RemoveFolder() {
  if (!g_armed.exchange(false)) return;
  const int saved_errno = errno;
  EmptyFolder(g_state.fd);
  rmdir(g_state.path.data());
  errno = saved_errno;
}

void OnEndingSignal(int signal_number, siginfo_t* info, void* context) {
  // A handler that was there first (the window's, which turns the signal
  // into a request to quit) takes the signal, and the folder goes when the
  // reader ends; otherwise it goes now and the signal ends the process as it
  // would have (with SA_NODEFER it arrives again at once).
  const struct sigaction& previous = g_state.previous[signal_number];
  if (previous.sa_flags & SA_SIGINFO) {
    previous.sa_sigaction(signal_number, info, context);
    return;
  }
  if (previous.sa_handler != SIG_DFL) {
    previous.sa_handler(signal_number);
    return;
  }
  RemoveFolder();
  sigaction(signal_number, &previous, nullptr);
  raise(signal_number);
}

void OnFatalSignal(int signal_number, siginfo_t* info, void*) {
  RemoveFolder();
  // A fault happens again on return, a sent signal is sent again.
  sigaction(signal_number, &g_state.previous[signal_number], nullptr);
  if (info->si_code <= 0) raise(signal_number);
}

void Take(int signal_number, void (*handler)(int, siginfo_t*, void*), int flags) {
  struct sigaction previous {};
  sigaction(signal_number, nullptr, &previous);
  // A signal the reader was started to ignore stays ignored.
  if (previous.sa_handler == SIG_IGN) return;
  g_state.previous[signal_number] = previous;
  g_state.taken[signal_number] = true;
  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_flags = SA_SIGINFO | SA_NODEFER | flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

std::string TemporaryRoot() {
  const char* root = std::getenv("TMPDIR");
  return root != nullptr && *root != '\0' ? root : "/tmp";
}

std::string TemporaryRootAdvice(const std::string& root, int error_number) {
  const std::string where = "TMPDIR (" + root + ")";
  if (error_number == ENOSPC || error_number == EDQUOT) {
    return where + " is full: free some space there, or point TMPDIR at another folder";
  }
  return where + " cannot take it: point TMPDIR at a folder you may write";
}

std::unique_ptr<RunFolder> RunFolder::Create(std::string& error) {
  if (g_armed) {
    error = "a run folder is in use already";
    return nullptr;
  }
  std::string path = TemporaryRoot() + "/ormnews-XXXXXX";
  if (path.size() >= g_state.path.size() || mkdtemp(path.data()) == nullptr) {
    const int error_number = path.size() >= g_state.path.size() ? ENAMETOOLONG : errno;
    error = "cannot make a private folder to run in under " + TemporaryRoot() + ": " +
            std::strerror(error_number) + "; " + TemporaryRootAdvice(TemporaryRoot(), error_number);
    return nullptr;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open the private folder " + path + ": " + std::strerror(errno);
    rmdir(path.c_str());
    return nullptr;
  }
  std::memcpy(g_state.path.data(), path.c_str(), path.size() + 1);
  g_state.fd = fd;
  g_armed = true;
  for (int signal_number : kEndingSignals) Take(signal_number, OnEndingSignal, 0);
  for (int signal_number : kFatalSignals) Take(signal_number, OnFatalSignal, SA_ONSTACK);
  return std::unique_ptr<RunFolder>(new RunFolder(std::move(path), fd));
}

RunFolder::~RunFolder() {
  RemoveFolder();
  for (std::size_t signal_number = 0; signal_number < g_state.taken.size(); ++signal_number) {
    if (!g_state.taken[signal_number]) continue;
    sigaction(static_cast<int>(signal_number), &g_state.previous[signal_number], nullptr);
    g_state.taken[signal_number] = false;
  }
  close(fd_);
  g_state.fd = -1;
}

void RunFolder::Empty() { EmptyFolder(fd_); }
