#pragma once
#include <memory>
#include <string>
#include <utility>

// The files of an issue folder and of every folder inside it, watched by
// inotify for what a save does: a file written and closed, or one renamed
// into place (editors that save through a temporary), made or removed.
class SourceWatch {
 public:
  static std::unique_ptr<SourceWatch> Create(const std::string& folder, std::string& error);
  ~SourceWatch();
  SourceWatch(const SourceWatch&) = delete;
  SourceWatch& operator=(const SourceWatch&) = delete;

  // Whether anything changed since the last call; never blocks.
  bool TakeChanges();
  // Waits up to `timeout_ms` for a change; true when there was one (taken).
  bool WaitForChange(int timeout_ms);

 private:
  SourceWatch(int fd, std::string folder) : fd_(fd), folder_(std::move(folder)) {}
  void WatchTree();
  int fd_;
  std::string folder_;
};
