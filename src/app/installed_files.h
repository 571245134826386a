#pragma once
#include <string>

// The files an installed reader has beside it: PREFIX/bin/ormnews finds
// PREFIX/share/ormnews. A reader run from its build tree has none, and its
// messages then speak of the tree instead.
struct InstalledFiles {
  std::string sample_issue;  // the installed NEWS0009.ORM, or empty
  std::string web_page;      // the installed page, or the one the build made beside the program, or empty
};

// Found from this process's own program.
InstalledFiles FindInstalledFiles();
