/*
 * Looks for the sample issue and the web page by their place relative to the running program, so
 * the current folder plays no part. Whatever is not found stays empty.
 */
#include "app/installed_files.h"

#include <filesystem>
#include <system_error>

#include "install_places.h"  // generated: where the data folder lies from bin/

namespace {
namespace fs = std::filesystem;

// With the error code passed in, a missing or unreadable path gives false instead of throwing.
bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}
}  // namespace

InstalledFiles FindInstalledFiles() {
  InstalledFiles files;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return files;
  const fs::path bin = self.parent_path();
  // Folds any ".." in the text alone, as in bin/../share to share.
  const fs::path data = (bin / ORM_DATA_FROM_BIN).lexically_normal();
  if (IsFile(data / "NEWS0009.ORM")) files.sample_issue = (data / "NEWS0009.ORM").string();
  if (IsFile(data / "ormnews.html")) {
    files.web_page = (data / "ormnews.html").string();
  } else if (IsFile(bin / "web" / "ormnews.html")) {  // the build tree's
    files.web_page = (bin / "web" / "ormnews.html").string();
  }
  return files;
}
