/*
 * Remembers a reading place for each issue in a small text file that is read whole and written
 * whole. Storing drops the issue's old line and appends the new one, so the order of the lines is
 * the order of use and trimming from the front forgets the oldest. An empty path turns both
 * reading and storing off.
 */
#include "hosts/place/kept_places.h"

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "formats/file_bytes.h"
#include "formats/output_file.h"

namespace {
constexpr std::size_t kMostIssuesKept = 64;
constexpr std::size_t kMostPlacesFileBytes = 64 * 1024;

// A file that cannot be read counts as an empty list. Fields are split at white space, so neither
// a digest nor a place may contain any.
std::vector<std::pair<std::string, std::string>> ReadPlaces(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> places;
  std::string error;
  const std::optional<formats::InputBytes> file = formats::ReadInputFile(path, kMostPlacesFileBytes, error);
  if (!file) return places;
  std::istringstream lines(file->bytes);
  for (std::string digest, place; lines >> digest >> place;) places.emplace_back(digest, place);
  return places;
}

// The folder and the ones above it that are missing, for the owner alone.
bool MakeFolders(const std::string& path) {
  // The search starts at 1 to skip the root's slash. For "/a/b/places" it tries "/a" and "/a/b"
  // but not the file name.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0700);
  }
  // The mkdir results are ignored, since a folder that exists also makes it fail; what counts is
  // whether the last folder is there now.
  struct stat status {};
  return stat(path.substr(0, path.rfind('/')).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
}  // namespace

std::string KeptPlacesPath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // Only an absolute path is taken; an empty or relative value falls through to HOME.
  if (state != nullptr && state[0] == '/') return std::string(state) + "/ormnews/places";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/ormnews/places";
  return {};
}

std::optional<ReaderPlace> KeptPlace(const std::string& path, std::string_view digest) {
  if (path.empty()) return std::nullopt;
  std::optional<ReaderPlace> kept;
  for (const auto& [issue, place] : ReadPlaces(path)) {
    // Does not stop at the first match, so the last line for a digest decides.
    if (issue == digest) kept = ParsePlace(place);
  }
  return kept;
}

void KeepPlace(const std::string& path, std::string_view digest, const std::optional<ReaderPlace>& place) {
  if (path.empty()) return;
  std::vector<std::pair<std::string, std::string>> places = ReadPlaces(path);
  std::erase_if(places, [&](const auto& entry) { return entry.first == digest; });
  if (place) places.emplace_back(std::string(digest), PlaceText(*place));
  // With 65 entries, the first one goes.
  if (places.size() > kMostIssuesKept) places.erase(places.begin(), places.end() - kMostIssuesKept);
  std::string text;
  for (const auto& [issue, kept] : places) text += issue + " " + kept + "\n";
  std::string error;
  if (MakeFolders(path)) formats::WriteOutputFile(path, text, error);
}
