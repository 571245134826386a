#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// A runtime error's location names a unit: one folder of the program's
// code, and the PC's services as the last.
struct ProgramUnit {
  std::string_view folder;  // from the top of the source tree
  uint16_t number;
};
inline constexpr auto kProgramUnits = std::to_array<ProgramUnit>({
    {"src/program/shell/", 0x0001},
    {"src/program/newsfile/", 0x0002},
    {"src/program/viewer/", 0x0003},
    {"src/program/resources/", 0x0004},
    {"src/program/menu/", 0x0005},
    {"src/program/screen/", 0x0006},
    {"src/pc/", 0x0007},
});

// The unit of the source file of a call (__builtin_FILE), 0 for a file of
// none. Every build maps its source tree's place away (cmake/05-parts.cmake),
// so the file is a path from the top of the tree wherever the tree lies, and
// it is matched from its start: a folder above the tree named like a unit
// does not count.
constexpr uint16_t ProgramUnitOf(std::string_view file) {
  for (const ProgramUnit& unit : kProgramUnits) {
    if (file.starts_with(unit.folder)) return unit.number;
  }
  return 0;
}
