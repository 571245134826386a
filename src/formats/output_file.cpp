/*
 * Writes an output file so that an ordinary file appears under its name only when complete. Open
 * creates a temporary beside the target, Write or the stream fills it, and Finish closes it and
 * renames it into place. Write errors are remembered and come out at Finish, so callers must call
 * it and check the result. An object destroyed without a successful Finish removes its temporary.
 */
#include "formats/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <streambuf>

namespace formats {
namespace {
// out/a.txt gives out, /a.txt gives /, and a.txt gives the current folder.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

// Hands everything the stream gets straight to the file.
class OutputFile::Buffer : public std::streambuf {
 public:
  explicit Buffer(OutputFile& file) : file_(file) {}

 protected:
  // The buffer sets up no storage of its own, so single characters arrive here one at a time. An
  // eof argument carries no character and must still be answered with something other than eof,
  // which would mean failure.
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    file_.Write(std::string_view(&byte, 1));
    return c;
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    file_.Write(std::string_view(bytes, static_cast<std::size_t>(count)));
    // The full count is reported even after a failed write, so the stream's state does not show
    // the error; Finish does.
    return count;
  }

 private:
  OutputFile& file_;
};

OutputFile::OutputFile() : buffer_(std::make_unique<Buffer>(*this)), stream_(std::make_unique<std::ostream>(buffer_.get())) {}

OutputFile::~OutputFile() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

bool OutputFile::Open(const std::string& path, std::string& error) {
  path_ = path;
  struct stat info {};
  const bool exists = stat(path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    error = path + ": is a folder; give a file name";
    return false;
  }
  // A device or pipe is written in place, since a rename would put a regular file where it stood.
  // temporary_ stays empty, which tells Finish not to rename.
  if (exists && !S_ISREG(info.st_mode)) {
    fd_ = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
      error = path + ": cannot open: " + std::strerror(errno);
      return false;
    }
    return true;
  }
  // The temporary is created without following a link planted in its place.
  const std::string temporary = path + ".part";
  // A part file left by an interrupted run would make O_EXCL fail.
  unlink(temporary.c_str());
  fd_ = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    // Saved at once, because the stat below can overwrite errno.
    const int reason = errno;
    const std::string folder = FolderOf(path);
    struct stat folder_info {};
    if (reason == ENOENT && stat(folder.c_str(), &folder_info) != 0) {
      error = path + ": the folder " + folder + " does not exist; make it first";
    } else {
      error = path + ": cannot create " + temporary + ": " + std::strerror(reason);
    }
    return false;
  }
  temporary_ = temporary;
  return true;
}

void OutputFile::Write(std::string_view bytes) {
  // After the first failure later bytes are dropped, which keeps the first reason and avoids a
  // file with a hole in the middle.
  if (fd_ < 0 || write_errno_ != 0) return;
  while (!bytes.empty()) {
    const ssize_t put = write(fd_, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write that takes nothing is treated as an I/O error, or the loop might never end.
      write_errno_ = put < 0 ? errno : EIO;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

std::ostream& OutputFile::Stream() { return *stream_; }

bool OutputFile::Finish(std::string& error) {
  if (fd_ < 0) {
    error = path_ + ": was not opened";
    return false;
  }
  int reason = write_errno_;
  // close can report a delayed write error, so it is checked before the rename; an earlier error
  // takes precedence.
  if (close(fd_) != 0 && reason == 0) reason = errno;
  fd_ = -1;
  if (reason == 0 && !temporary_.empty()) {
    // The rename replaces an existing target in one step. If it fails, temporary_ stays set and
    // the destructor deletes the part file.
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) reason = errno;
  }
  if (reason != 0) {
    error = path_ + ": cannot write: " + std::strerror(reason);
    return false;
  }
  temporary_.clear();
  return true;
}

bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
  OutputFile file;
  if (!file.Open(path, error)) return false;
  file.Write(bytes);
  return file.Finish(error);
}

}  // namespace formats
