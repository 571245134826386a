/*
 * Gives each fuzzing process one temporary working folder and writes its input files there. The
 * first call for the folder creates it, enters it and registers its removal at exit; WriteFuzzFile
 * goes through that call, so no separate setup is needed.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
// Outlives the static strings, for the removal at exit.
std::array<char, 4096> g_folder_path{};
}  // namespace

const std::string& FuzzFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "ormfuzz-XXXXXX").string();
    // The size test leaves room for the terminating zero, which the zero-filled array supplies.
    if (pattern.size() >= g_folder_path.size() || mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
      FuzzFailure("no folder to work in");
    }
    std::copy(pattern.begin(), pattern.end(), g_folder_path.begin());
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(g_folder_path.data(), ignored);
    });
    return pattern;
  }();
  return folder;
}

void WriteFuzzFile(const std::string& name, const uint8_t* data, std::size_t size) {
  const std::string path = FuzzFolder() + "/" + name;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) FuzzFailure("cannot write " + path);
  for (std::size_t done = 0; done < size;) {
    // write may take only part of the data, so the loop goes on from the bytes already written.
    const ssize_t put = write(fd, data + done, size - done);
    if (put <= 0) FuzzFailure("cannot write " + path);
    done += static_cast<std::size_t>(put);
  }
  close(fd);
}

void FuzzFailure(const std::string& what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
  // abort skips the exit handlers, so the folder and its input remain after a finding.
  std::abort();
}
