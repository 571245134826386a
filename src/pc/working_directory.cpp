/*
 * Reads the current directory through getcwd into a fixed 4096-byte buffer.
 */
#include "pc/working_directory.h"

#include <unistd.h>

#include <array>

std::string WorkingDirectory() {
  std::array<char, 4096> path{};
  return getcwd(path.data(), path.size()) ? std::string(path.data()) : std::string(".");
}
