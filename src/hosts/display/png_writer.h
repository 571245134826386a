#pragma once
#include <cstdint>
#include <span>
#include <optional>
#include <string>

#include "hosts/display/vga_rasteriser.h"

// Writes an RGB picture as PNG by the rule of formats::OutputFile: a regular
// file (or nothing) is replaced through a temporary created without
// following a link, a device or FIFO is written in place, a folder is
// refused. On failure no new file is left and `error` says why.
bool WritePng(const RgbImage& image, const std::string& path, std::string& error);

// An indexed picture as PNG bytes in memory: one byte a pixel, rows top
// first, into a palette of red, green, blue bytes (at most 256 colours).
// Empty when libpng refuses it.
std::string IndexedPngBytes(int width, int height, std::span<const uint8_t> indexes,
                            std::span<const uint8_t> palette_rgb);
