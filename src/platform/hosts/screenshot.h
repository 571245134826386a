#pragma once
#include <string>

#include "platform/hosts/vga_rasteriser.h"

class Machine;

// What the adapter shows now, as the window shows it.
RgbImage RasteriseMachine(const Machine& machine);
// The same as a PNG picture.
bool WriteScreenshot(const Machine& machine, const std::string& path, std::string& error);
// The same from a key script: a failure is reported on standard error and the run goes on.
void WriteScreenshotOrWarn(const Machine& machine, const std::string& path);
