#include "platform/hosts/screenshot.h"

#include <iostream>

// Stand-in until the VGA rasteriser lands: no pictures yet.
bool WriteScreenshot(const Machine&, const std::string& path, std::string& error) {
  error = "cannot write " + path + ": screenshots are not available in this build";
  return false;
}

void WriteScreenshotOrWarn(const Machine& machine, const std::string& path) {
  std::string error;
  if (!WriteScreenshot(machine, path, error)) std::cerr << "ormnews: " << error << '\n';
}
