#pragma once
#include <string>

#include "platform/hosts/vga_rasteriser.h"

// Writes an RGB picture as PNG. An existing entry at the path is removed and
// the file created anew, exclusively, so no link is ever followed. On failure
// no file is left and `error` says why.
bool WritePng(const RgbImage& image, const std::string& path, std::string& error);
