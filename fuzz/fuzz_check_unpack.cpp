// ormtool check and unpack on a data file: a report or a refusal, never a
// crash, and unpack's output stays in its folder.
#include <filesystem>
#include <sstream>

#include "fuzz_support.h"
#include "ormtool/check_command.h"
#include "ormtool/unpack_command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  WriteFuzzFile("IN.ORM", data, size);
  const std::string file = FuzzFolder() + "/IN.ORM", folder = FuzzFolder() + "/out";
  std::ostringstream out, errors;
  const int checked = RunCheck(file, out, errors);
  if (checked < 0 || checked > 2) FuzzFailure("check gave status " + std::to_string(checked));
  const int unpacked = RunUnpack(file, folder, true, out, errors);
  if (unpacked != 0 && unpacked != 1) FuzzFailure("unpack gave status " + std::to_string(unpacked));
  for (const auto& entry : std::filesystem::directory_iterator(FuzzFolder())) {
    const std::string name = entry.path().filename().string();
    if (name != "IN.ORM" && name != "out") FuzzFailure("unpack wrote " + name + " outside its folder");
  }
  std::filesystem::remove_all(folder);
  return 0;
}
