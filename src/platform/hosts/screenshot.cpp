#include "platform/hosts/screenshot.h"

#include <iostream>

#include "platform/hosts/png_writer.h"
#include "platform/hosts/vga_rasteriser.h"
#include "platform/machine.h"
#include "platform/video_mode.h"

// Blinking characters and the cursor are shown in their visible phase, so
// hosts on different clocks (the window's real one, the headless virtual
// one) give the same picture of the same screen.
RgbImage RasteriseMachine(const Machine& machine) {
  const RasterInput input{machine.video, TextCells(machine), GraphicsPixels(machine), true, true};
  return RasteriseFrame(input);
}

bool WriteScreenshot(const Machine& machine, const std::string& path, std::string& error) {
  return WritePng(RasteriseMachine(machine), path, error);
}

void WriteScreenshotOrWarn(const Machine& machine, const std::string& path) {
  std::string error;
  if (!WriteScreenshot(machine, path, error)) std::cerr << "ormnews: " << error << '\n';
}
