/*
 * Thin wrappers over the POSIX calls that make and classify special files, with a reader that
 * drains a FIFO in the background.
 */
#include "support/special_files.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

void MakeFifo(const std::string& path) {
  if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path);
}

bool MakeDevice(const std::string& path, unsigned major, unsigned minor) {
  return mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

std::string EntryKind(const std::string& path) {
  struct stat info {};
  // lstat looks at the link itself, so a dangling link still gives "link".
  if (lstat(path.c_str(), &info) != 0) return "none";
  if (S_ISREG(info.st_mode)) return "regular";
  if (S_ISFIFO(info.st_mode)) return "fifo";
  if (S_ISCHR(info.st_mode)) return "char";
  if (S_ISDIR(info.st_mode)) return "dir";
  if (S_ISLNK(info.st_mode)) return "link";
  return "other";
}

std::future<std::string> ReadFifoUntilClosed(const std::string& path) {
  // The async policy forces a thread; a deferred task would not open the FIFO before get(),
  // leaving the writer blocked. The path is captured by copy because the caller's string may be
  // gone by then.
  return std::async(std::launch::async, [path] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
}
