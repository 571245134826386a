#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace formats {

// One output of a program (a data file, a picture, a dump). A regular file,
// or nothing, at the path is replaced whole through a temporary beside it,
// so that a failed write leaves the old file as it was; anything else that
// exists there (a device, a FIFO, a terminal) is written in place and never
// removed; a folder is refused. Errors read "PATH: what happened".
class OutputFile {
 public:
  OutputFile();
  ~OutputFile();  // removes a temporary that was never finished
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool Open(const std::string& path, std::string& error);
  // Writes go on after a failure but are dropped; Finish reports the first.
  void Write(std::string_view bytes);
  std::ostream& Stream();
  bool Finish(std::string& error);
  // The temporary being written, empty when the output is written in place.
  const std::string& TemporaryPath() const { return temporary_; }

 private:
  class Buffer;
  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  int write_errno_ = 0;
  std::unique_ptr<Buffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
};

// The whole output at once, by the same rule.
bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace formats
