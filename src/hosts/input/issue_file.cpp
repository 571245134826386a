/*
 * Turns a path the reader was given into the data file of an issue, and puts that file into a
 * folder under the name the program opens. Finding goes in steps: a folder is searched for the
 * data file, the result is opened once to prove that it is a regular file, and the stricter form
 * then checks its first bytes. Placing is separate and tries a hard link before a bounded copy.
 * Failures travel as a finished sentence in a string, and an empty data file name is what tells
 * callers that the search failed.
 */
#include "hosts/input/issue_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "formats/data_file_format.h"
#include "formats/file_bytes.h"
#include "formats/issue_refusal.h"

namespace {
// Lets unique_ptr close the folder on each way out of the search, including the return from inside
// the loop.
struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// Sole owner of a descriptor, not copyable because a second owner would close the same number
// twice. It may hold -1 from a failed open, which the destructor leaves alone.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

const std::string kIssueName(kDataFileName);

std::string Reason(int error_number) { return std::strerror(error_number); }

// The folder's NEWS0009.ORM, matched as DOS matches names: whatever the case.
// Empty, with the sentence, where it holds none or cannot be read.
std::string DataFileIn(const std::string& folder, std::string& problem) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) {
    problem = "cannot read the folder " + folder + ": " + Reason(errno);
    return {};
  }
  // The first match in the order readdir gives wins. The entry's own spelling goes into the path,
  // since the host's file system may tell cases apart.
  while (const dirent* entry = readdir(dir.get())) {
    if (strcasecmp(entry->d_name, kIssueName.c_str()) == 0) return folder + "/" + entry->d_name;
  }
  problem = "the folder " + folder + " holds no " + kIssueName +
            "; give the data file itself, or the folder that holds it";
  return {};
}

// Opens a regular file for reading without blocking on a FIFO or a device.
// On failure, the sentence says why.
int OpenRegularFile(const std::string& path, std::string& problem) {
  // O_NONBLOCK keeps the open from waiting for a FIFO's writer, and O_NOCTTY keeps a terminal from
  // becoming the controlling one. Both only matter until the check below turns such files away.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    problem = "cannot read the issue " + path + ": " + Reason(errno);
    return -1;
  }
  struct stat status {};
  // Asks about the open descriptor, not the path, so the answer holds for the very file the caller
  // will read.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    problem = path + " is not an issue: it is neither a data file nor a folder that holds " +
              kIssueName;
    return -1;
  }
  return fd;
}

// Copies the first `max_bytes` of `from` at most, however far the file
// runs or grows while it is read: the reader never reads past them. On
// failure, says which side failed and why.
struct CopyFailure {
  bool writing = false;
  int error_number = 0;
};
std::optional<CopyFailure> CopyFirst(int from, int to, std::size_t max_bytes) {
  std::array<char, 65536> buffer;
  for (std::size_t left = max_bytes; left > 0;) {
    // Asks for no more than is left: with 70000 bytes allowed, full reads take 65536 and then
    // 4464.
    const ssize_t got = read(from, buffer.data(), std::min(buffer.size(), left));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return CopyFailure{false, errno};
    if (got == 0) break;
    left -= static_cast<std::size_t>(got);
    // A write may take only part of the buffer, so the rest is offered again from where it
    // stopped.
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(to, buffer.data() + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return CopyFailure{true, errno};
      // A write that takes nothing sets no errno and would repeat forever, so it is reported as a
      // full disk.
      if (put == 0) return CopyFailure{true, ENOSPC};
      done += put;
    }
  }
  return std::nullopt;
}
}  // namespace

IssueFile FindIssueFile(const std::string& path) {
  IssueFile issue;
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    issue.problem = "there is no issue at " + path + ": " + Reason(errno);
    return issue;
  }
  std::string data_file = path;
  if (S_ISDIR(status.st_mode)) {
    data_file = DataFileIn(path, issue.problem);
    if (data_file.empty()) return issue;
  }
  const int fd = OpenRegularFile(data_file, issue.problem);
  if (fd < 0) return issue;
  // The open was only a test; callers get the path and open the file again themselves.
  close(fd);
  issue.data_file = data_file;
  return issue;
}

IssueFile FindReadableIssueFile(const std::string& path) {
  IssueFile issue = FindIssueFile(path);
  if (issue.data_file.empty()) return issue;
  std::string error;
  const std::optional<formats::InputBytes> first = formats::ReadInputFile(issue.data_file, kIssueCheckBytes, error);
  if (!first) {
    issue.problem = "cannot read the issue " + error;
  } else if (const std::optional<std::string> sentence = NotAnIssueSentence(path, first->bytes)) {
    issue.problem = *sentence;
  } else {
    return issue;
  }
  // The problem is set by now, and clearing the name keeps the rule that a result with a problem
  // names no data file.
  issue.data_file.clear();
  return issue;
}

bool PlaceIssueFile(const std::string& data_file, const std::string& folder, std::string& problem,
                    int& folder_error) {
  folder_error = 0;
  const std::string placed = folder + "/" + kIssueName;
  // The old entry must go first, because both linkat and the O_EXCL open below refuse a name that
  // exists. Finding nothing to remove is fine.
  if (unlink(placed.c_str()) != 0 && errno != ENOENT) {
    folder_error = errno;
    problem = "cannot make room for the issue in " + folder + ": " + Reason(errno);
    return false;
  }
  // AT_SYMLINK_FOLLOW links the file a symbolic link points to, not the link itself. Any failure
  // here falls through to the copy.
  if (linkat(AT_FDCWD, data_file.c_str(), AT_FDCWD, placed.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  // Another file system, or a file of someone else's: a copy will do.
  const Fd from(OpenRegularFile(data_file, problem));
  // The sentence is already set by OpenRegularFile, and folder_error stays 0 because the folder is
  // not at fault.
  if (from.get() < 0) return false;
  const Fd to(open(placed.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  std::optional<CopyFailure> failure;
  if (to.get() < 0) {
    failure = CopyFailure{true, errno};
  } else {
    failure = CopyFirst(from.get(), to.get(), kReachableDataFileBytes);
  }
  if (failure) {
    // Only a failed open or write of the copy counts against the folder; a failed read leaves 0.
    if (failure->writing) folder_error = failure->error_number;
    problem = "cannot copy the issue " + data_file + " into " + folder + ": " + Reason(failure->error_number);
    // Removes a partly written copy, so that the program cannot open a cut-off issue.
    unlink(placed.c_str());
    return false;
  }
  return true;
}
