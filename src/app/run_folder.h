#pragma once
#include <memory>
#include <string>

// A private folder (made by mkdtemp, mode 0700, under TMPDIR or /tmp) that
// the program runs in, so that its temporary files never land beside the
// person's issue. It goes, with all it holds, when the object goes, and
// before an ending or fatal signal ends the process. An ending signal that
// had a handler before the folder was made (the window's quit request) is
// left to that handler, which must not end the process itself.
// One at a time.
class RunFolder {
 public:
  static std::unique_ptr<RunFolder> Create(std::string& error);
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Removes what the folder holds, leaving it empty.
  void Empty();

 private:
  RunFolder(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::string path_;
  int fd_;
};
