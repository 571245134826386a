/*
 * Supplies what tests that start the reader as a child process share: its command line, the
 * environment that decides which display SDL can find, and a comparison of two PNG files.
 */
#include "reader_runs.h"

#include "hosts/display/golden_image.h"

namespace window_test {

std::vector<std::string> ReaderCommand(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {ORM_READER_BINARY};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

EnvironmentChanges NoDisplay() {
  return {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
          {"XDG_RUNTIME_DIR", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
}

EnvironmentChanges DummyVideo() {
  return {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
          {"SDL_VIDEODRIVER", "dummy"}};
}

EnvironmentChanges XDisplay(const std::string& display_name) {
  // An inherited Wayland display or driver choice could otherwise win over the X display named
  // here.
  return {{"DISPLAY", display_name}, {"WAYLAND_DISPLAY", std::nullopt},
          {"SDL_VIDEODRIVER", std::nullopt}};
}

::testing::AssertionResult SamePicture(const std::string& path, const std::string& other_path) {
  RgbImage image, other;
  std::string error;
  // The second file is read only if the first could be, so the error is that of the first failure.
  if (!ReadPng(path, image, error) || !ReadPng(other_path, other, error)) {
    return ::testing::AssertionFailure() << error;
  }
  // The loop below indexes both buffers by the first one's size, so the sizes must match before
  // it.
  if (image.width != other.width || image.height != other.height) {
    return ::testing::AssertionFailure() << path << " is " << image.width << "x" << image.height
                                         << ", " << other_path << " " << other.width << "x"
                                         << other.height;
  }
  for (size_t at = 0; at < image.rgb.size(); ++at) {
    if (image.rgb[at] != other.rgb[at]) {
      // Three bytes make a pixel: at width 720, byte 2165 is pixel 721, which is x 1, y 1.
      const size_t pixel = at / 3;
      return ::testing::AssertionFailure()
             << path << " and " << other_path << " differ first at x " << pixel % image.width
             << ", y " << pixel / image.width;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace window_test
