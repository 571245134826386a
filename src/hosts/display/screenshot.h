#pragma once
#include <string>

#include "hosts/display/vga_rasteriser.h"

class Machine;

// What the adapter shows now, blinking things in their visible phase.
RgbImage RasteriseMachine(const Machine& machine);
// The same as a PNG picture.
bool WriteScreenshot(const Machine& machine, const std::string& path, std::string& error);
// The same from a key script: a failure is reported on standard error and the run goes on.
void WriteScreenshotOrWarn(const Machine& machine, const std::string& path);
