/*
 * Thin wrappers over the formats file functions that differ in how they treat the size limit and
 * pass on errors.
 */
#include "authoring/whole_files.h"

#include "formats/file_bytes.h"
#include "formats/output_file.h"

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::ostream& errors) {
  std::string error;
  if (formats::WriteOutputFile(path, bytes, error)) return true;
  errors << error << "\n";
  return false;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t max_bytes, std::string& error) {
  auto input = formats::ReadInputFile(path, max_bytes, error);
  if (!input) return std::nullopt;
  // A source cut at the limit would be packed incomplete, so it is refused.
  if (input->cut) {
    error = path + ": is larger than " + std::to_string(max_bytes) + " bytes, more than it can hold";
    return std::nullopt;
  }
  return std::move(input->bytes);
}

std::optional<std::string> ReadDataFileBytes(const std::string& path, std::string& error) {
  auto input = formats::ReadInputFile(path, kReachableDataFileBytes, error);
  if (!input) return std::nullopt;
  // Here the cut flag is ignored on purpose: bytes past the limit cannot be reached.
  return std::move(input->bytes);
}
