#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.h"

namespace window_test {

// The checked reader with arguments, started in a directory.
std::vector<std::string> ReaderCommand(const std::vector<std::string>& arguments);

// No display of any kind: the reader finds none to open.
EnvironmentChanges NoDisplay();
// SDL's dummy video driver: a window with no display.
EnvironmentChanges DummyVideo();
// A real X display, and only that.
EnvironmentChanges XDisplay(const std::string& display_name);

// Two PNG files hold the same picture, pixel for pixel.
::testing::AssertionResult SamePicture(const std::string& path, const std::string& other_path);

}  // namespace window_test
