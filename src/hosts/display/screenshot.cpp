#include "hosts/display/screenshot.h"

#include <iostream>

#include "hosts/display/png_writer.h"
#include "hosts/display/vga_rasteriser.h"
#include "pc/machine.h"
#include "pc/video_mode.h"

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
