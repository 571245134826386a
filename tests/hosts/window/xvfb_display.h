#pragma once
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace window_test {

// A virtual X display (of 1280x1024 in 24-bit colour unless told), started for a test on a
// display number of its own choosing, and stopped at the end.
class XvfbDisplay {
 public:
  // Null with the reason when no Xvfb can be started. The options go to
  // the server as they are; the screen has `depth` bits of colour a pixel.
  static std::unique_ptr<XvfbDisplay> Start(std::string& why_not,
                                            const std::vector<std::string>& server_options = {},
                                            const std::string& screen_size = "1280x1024", int depth = 24);
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  const std::string& Name() const { return name_; }  // ":N"
  pid_t Pid() const { return pid_; }

 private:
  XvfbDisplay(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}
  pid_t pid_;
  std::string name_;
};

// xdotool on the display: its exit status and what it printed.
Finished XdoTool(const XvfbDisplay& display, const std::vector<std::string>& arguments);

}  // namespace window_test
