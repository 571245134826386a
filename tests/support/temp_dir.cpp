/*
 * Makes a uniquely named directory, moves the process into it and undoes both in the destructor.
 * File access goes through the stored absolute path, so it still works if a test changes
 * directory.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir() {
  std::array<char, 4096> cwd{};
  if (getcwd(cwd.data(), cwd.size()) != nullptr) previous_ = cwd.data();
  std::string pattern = (std::filesystem::temp_directory_path() / "ormtest-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds the
  // real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  if (chdir(path_.c_str()) != 0) throw std::runtime_error("chdir failed");
}

TempDir::~TempDir() {
  if (!previous_.empty() && chdir(previous_.c_str()) != 0) {
    // Nothing sensible to do in a destructor; the removal below still runs.
  }
  std::error_code ignored;
  // A test may have taken permissions away from the directory; without them remove_all could not
  // list or delete its entries.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  std::ostringstream text;
  // A missing file and an empty one both read as "".
  text << in.rdbuf();
  return text.str();
}

bool TempDir::Exists(const std::string& name) const {
  // symlink_status does not follow links, so a dangling link counts as existing.
  return std::filesystem::exists(std::filesystem::symlink_status(path_ + "/" + name));
}

std::set<std::string> FolderEntries(const std::string& folder) {
  std::set<std::string> names;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}
