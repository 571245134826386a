#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/hosts/vga_rasteriser.h"

// Writes an RGB picture as PNG. An existing entry at the path is removed and
// the file created anew, exclusively, so no link is ever followed. On failure
// no file is left and `error` says why.
bool WritePng(const RgbImage& image, const std::string& path, std::string& error);

// An indexed picture as PNG bytes in memory: one byte a pixel, rows top
// first, into a palette of red, green, blue bytes (at most 256 colours).
// Empty when libpng refuses it.
std::string IndexedPngBytes(int width, int height, std::span<const uint8_t> indexes,
                            std::span<const uint8_t> palette_rgb);
