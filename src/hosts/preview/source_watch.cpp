#include "hosts/preview/source_watch.h"

#include <poll.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/inotify.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#ifdef __EMSCRIPTEN__
// The page and node's reader read a data file; a folder is not watched there.
std::unique_ptr<SourceWatch> SourceWatch::Create(const std::string&, std::string& error) {
  error = "this build cannot watch a folder";
  return nullptr;
}
SourceWatch::~SourceWatch() { close(fd_); }
void SourceWatch::WatchTree() {}
bool SourceWatch::TakeChanges() { return false; }
bool SourceWatch::WaitForChange(int) { return false; }
#else
namespace {
constexpr uint32_t kSaveEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;
// An issue has a folder per section; more than this is not an issue folder.
constexpr int kMaxFolders = 256;
constexpr std::size_t kEventBytes = 16 * 1024;
}  // namespace

std::unique_ptr<SourceWatch> SourceWatch::Create(const std::string& folder, std::string& error) {
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot watch the sources: ") + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<SourceWatch> watch(new SourceWatch(fd, folder));
  if (inotify_add_watch(fd, folder.c_str(), kSaveEvents | IN_ONLYDIR) < 0) {
    error = "cannot watch " + folder + ": " + std::strerror(errno);
    return nullptr;
  }
  watch->WatchTree();
  return watch;
}

SourceWatch::~SourceWatch() { close(fd_); }

// Adding a watch twice is harmless: the folder keeps its one watch.
void SourceWatch::WatchTree() {
  namespace fs = std::filesystem;
  std::error_code error;
  int folders = 0;
  for (fs::recursive_directory_iterator it(folder_, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end && folders < kMaxFolders; it.increment(error)) {
    if (it->is_directory(error) && !it->is_symlink(error)) {
      inotify_add_watch(fd_, it->path().c_str(), kSaveEvents | IN_ONLYDIR);
      ++folders;
    }
  }
}

bool SourceWatch::TakeChanges() {
  alignas(inotify_event) char buffer[kEventBytes];
  bool changed = false, new_folder = false;
  // The descriptor never blocks, so no signal interrupts the read.
  for (;;) {
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) break;
    changed = true;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if ((event->mask & IN_ISDIR) != 0 && (event->mask & (IN_CREATE | IN_MOVED_TO)) != 0) new_folder = true;
    }
  }
  // A folder made for a new section is watched from now on.
  if (new_folder) WatchTree();
  return changed;
}

bool SourceWatch::WaitForChange(int timeout_ms) {
  pollfd watched{fd_, POLLIN, 0};
  if (poll(&watched, 1, timeout_ms) <= 0) return false;
  return TakeChanges();
}
#endif
