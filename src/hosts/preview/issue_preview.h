#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the live preview (--watch FOLDER) needs of the parts above the
// hosts: packing an issue's sources as ormtool does (the authoring part),
// and where the program stands, so that a changed issue reopens at the
// same place.
struct PackedSources {
  std::string bytes;                  // the data file; empty when the sources do not pack
  std::vector<std::string> problems;  // each naming its file and line
};

struct PreviewPlace {
  uint8_t section = 1, item = 1;
  int16_t top_line = 0;  // 0: in the menu
};

struct PreviewHooks {
  PackedSources (*pack)(const std::string& folder);
  PreviewPlace (*where)();
  void (*reopen_at)(const PreviewPlace& place);
};

// Thrown by the preview host from the program's waits when the sources
// packed anew: the run starts again on these bytes.
struct PreviewReload {
  std::string bytes;
};
