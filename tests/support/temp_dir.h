#pragma once
#include <set>
#include <string>
#include <string_view>

// A fresh directory that the test works in; removed, with what it holds,
// when the test ends. The process's current directory moves there and back.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, std::string_view bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

// The names in a folder, "." and ".." left out.
std::set<std::string> FolderEntries(const std::string& folder);
