#include "platform/hosts/screenshot.h"

#include <iostream>

#include "platform/hosts/png_writer.h"
#include "platform/hosts/vga_rasteriser.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/video_mode.h"

RgbImage RasteriseMachine(const Machine& machine) {
  const std::span<const uint8_t> memory(*machine.memory);
  const uint64_t now_us = machine.clock.NowUs();
  const RasterInput input{machine.video,
                          memory.subspan(LinearAddress(TextSegmentOf(machine), 0), kTextBytes),
                          memory.subspan(LinearAddress(kGraphicsSegment, 0), kGraphicsBytes),
                          BlinkVisible(now_us), CursorVisible(now_us)};
  return RasteriseFrame(input);
}

bool WriteScreenshot(const Machine& machine, const std::string& path, std::string& error) {
  return WritePng(RasteriseMachine(machine), path, error);
}

void WriteScreenshotOrWarn(const Machine& machine, const std::string& path) {
  std::string error;
  if (!WriteScreenshot(machine, path, error)) std::cerr << "ormnews: " << error << '\n';
}
