// Which of SDL's video drivers the window starts on: one a person sees,
// never one that shows nothing, whatever the environment says or leaves
// empty; and stopping the video leaves SDL to its other users.
#include "hosts/window/sdl_video.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "reader_runs.h"
#include "support/run_binary.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "xvfb_display.h"

namespace {

using namespace window_test;

class SdlVideoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { xvfb_ = XvfbDisplay::Start(why_no_xvfb_); }
  static void TearDownTestSuite() { xvfb_.reset(); }

  void SetUp() override {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"}) {
      environment_.Unset(name);
    }
  }
  // Starts the video as the window host does, with what it said on standard error.
  std::unique_ptr<SdlVideo> Start(SdlVideo::Displays displays, std::string& error, std::string& said) {
    ::testing::internal::CaptureStderr();
    std::unique_ptr<SdlVideo> video = SdlVideo::Start(displays, error);
    said = ::testing::internal::GetCapturedStderr();
    return video;
  }

  static std::unique_ptr<XvfbDisplay> xvfb_;
  static std::string why_no_xvfb_;
  ScopedEnvironment environment_;
  TempDir directory_;
};
std::unique_ptr<XvfbDisplay> SdlVideoTest::xvfb_;
std::string SdlVideoTest::why_no_xvfb_;

// An empty SDL_VIDEODRIVER names no driver: the choice is the reader's own,
// so no display means no window, never one of the drivers nobody sees.
TEST_F(SdlVideoTest, AnEmptyDriverVariableChoosesNoInvisibleDriver) {
  environment_.Set("SDL_VIDEODRIVER", "");
  for (const SdlVideo::Displays displays : {SdlVideo::Displays::Any, SdlVideo::Displays::Desktop}) {
    std::string error, said;
    const std::unique_ptr<SdlVideo> video = Start(displays, error, said);
    EXPECT_EQ(video, nullptr) << "started on " << SDL_GetCurrentVideoDriver();
    EXPECT_NE(error.find("cannot open a window: no display could be opened"), std::string::npos) << error;
    EXPECT_NE(error.find("--host=terminal or --host=headless"), std::string::npos) << error;
    EXPECT_EQ(said.find("XDG_RUNTIME_DIR"), std::string::npos) << said;
  }
  if (!xvfb_) GTEST_SKIP() << why_no_xvfb_;
  environment_.Set("DISPLAY", xvfb_->Name());
  std::string error, said;
  const std::unique_ptr<SdlVideo> video = Start(SdlVideo::Displays::Desktop, error, said);
  ASSERT_NE(video, nullptr) << error;
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
}

// The reader asked for a window where there is no display and the
// variable is empty refuses at once, as with the variable unset, rather
// than wait for keys in a window nobody sees.
TEST(SdlVideoChoice, TheReaderRefusesTheWindowWhereAnEmptyDriverVariableFindsNoDisplay) {
  TempDir directory;
  CopySampleIssue(directory.path());
  EnvironmentChanges environment = NoDisplay();
  for (auto& [name, value] : environment) {
    if (name == "SDL_VIDEODRIVER") value = "";
  }
  const Finished run =
      RunToEnd(ReaderCommand({"--host=window"}), environment, directory.path(), std::chrono::seconds(20));
  EXPECT_EQ(run.status, 64) << run.err;
  EXPECT_NE(run.err.find("cannot open a window: no display could be opened"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// With a session's runtime folder a desktop may be Wayland's: it is tried,
// and where it has no compositor the X display is taken, quietly.
TEST_F(SdlVideoTest, ADesktopIsFoundWithOrWithoutASessionsRuntimeFolder) {
  if (!xvfb_) GTEST_SKIP() << why_no_xvfb_;
  environment_.Set("DISPLAY", xvfb_->Name());
  for (const std::string& runtime : {directory_.path(), std::string()}) {
    SCOPED_TRACE("XDG_RUNTIME_DIR=" + runtime);
    environment_.Set("XDG_RUNTIME_DIR", runtime);
    std::string error, said;
    const std::unique_ptr<SdlVideo> video = Start(SdlVideo::Displays::Desktop, error, said);
    ASSERT_NE(video, nullptr) << error;
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    EXPECT_EQ(said.find("XDG_RUNTIME_DIR"), std::string::npos) << said;
  }
}

// The video's end quits SDL only where nothing else of it is in use.
TEST_F(SdlVideoTest, StoppingTheVideoLeavesSdlsEventsToTheirOtherUser) {
  environment_.Set("SDL_VIDEODRIVER", "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  std::string error, said;
  std::unique_ptr<SdlVideo> video = Start(SdlVideo::Displays::Any, error, said);
  ASSERT_NE(video, nullptr) << error;
  video.reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0u);
  SDL_Event pushed{};
  pushed.type = SDL_USEREVENT;
  EXPECT_EQ(SDL_PushEvent(&pushed), 1) << SDL_GetError();
  SDL_Event taken{};
  EXPECT_EQ(SDL_PollEvent(&taken), 1);
  EXPECT_EQ(taken.type, static_cast<uint32_t>(SDL_USEREVENT));
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
  SDL_Quit();
}

}  // namespace
