#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "hosts/display/vga_rasteriser.h"

bool ReadPng(const std::string& path, RgbImage& image, std::string& error);
// The same from PNG bytes in memory; NAME is what an error names.
bool DecodePng(std::string_view bytes, const std::string& name, RgbImage& image, std::string& error);

// Compares a frame with tests/golden/NAME.png pixel for pixel. With
// ORM_UPDATE_GOLDEN=1 in the environment the golden is written instead. On a
// mismatch the frame goes to golden-actual/NAME.png in the build directory.
::testing::AssertionResult MatchesGolden(const RgbImage& image, const std::string& name);
