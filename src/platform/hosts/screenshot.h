#pragma once
#include <string>

class Machine;

// A PNG picture of what the adapter shows now.
bool WriteScreenshot(const Machine& machine, const std::string& path, std::string& error);
// The same from a key script: a failure is reported on standard error and the run goes on.
void WriteScreenshotOrWarn(const Machine& machine, const std::string& path);
