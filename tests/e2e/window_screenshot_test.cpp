// A key script run in the window and headless gives the same screen: the
// same final text, the same status and the same PNG, pixel for pixel. Under
// SDL's dummy driver this needs no display at all; under Xvfb it is a real
// X window.
#include <gtest/gtest.h>

#include <memory>

#include "support/child_process.h"
#include "hosts/window/reader_runs.h"
#include "hosts/window/xvfb_display.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using namespace window_test;

struct ScriptCase {
  const char* name;
  const char* script;
  const char* mouse;  // the same for both hosts: a mouse changes what the program does
};

// Scripts end on the title picture, in the menu, and on the slogan after an
// article; mid-run shots of the title and the article go with them.
constexpr ScriptCase kScripts[] = {
    {"TitlePicture", "", "--no-mouse"},
    {"Menu", "Enter Down", "--mouse"},
    {"ThroughMenuAndArticle", "shot:title.png Enter Down Enter shot:article.png Esc Esc",
     "--no-mouse"},
};

enum class Display { Dummy, Xvfb };

class WindowScreenshotTest
    : public ::testing::TestWithParam<std::tuple<Display, ScriptCase>> {
 protected:
  static void SetUpTestSuite() { xvfb_ = XvfbDisplay::Start(why_no_xvfb_); }
  static void TearDownTestSuite() { xvfb_.reset(); }

  static std::unique_ptr<XvfbDisplay> xvfb_;
  static std::string why_no_xvfb_;
};
std::unique_ptr<XvfbDisplay> WindowScreenshotTest::xvfb_;
std::string WindowScreenshotTest::why_no_xvfb_;

TEST_P(WindowScreenshotTest, WindowAndHeadlessShowTheSameScreen) {
  const auto& [display, script] = GetParam();
  if (display == Display::Xvfb && !xvfb_) GTEST_SKIP() << why_no_xvfb_;
  TempDir directory;
  CopySampleIssue(directory.path());
  const std::string keys = std::string("--keys=") + script.script;
  const std::string shots[] = {"title.png", "article.png"};

  const Finished headless = RunToEnd(
      ReaderCommand({"--host=headless", script.mouse, keys, "--screenshot=headless.png"}), NoDisplay(),
      directory.path());
  ASSERT_TRUE(headless.status.has_value());
  for (const std::string& shot : shots) {
    if (directory.Exists(shot)) std::rename(shot.c_str(), ("headless-" + shot).c_str());
  }

  const EnvironmentChanges environment =
      display == Display::Dummy ? DummyVideo() : XDisplay(xvfb_->Name());
  const Finished window = RunToEnd(
      ReaderCommand({"--host=window", script.mouse, keys, "--screenshot=window.png"}), environment,
      directory.path());
  ASSERT_TRUE(window.status.has_value()) << "the window run did not end";
  EXPECT_EQ(window.status, headless.status) << window.err;
  EXPECT_EQ(window.out, headless.out);
  EXPECT_EQ(window.err, headless.err);
  EXPECT_TRUE(SamePicture("window.png", "headless.png"));
  for (const std::string& shot : shots) {
    EXPECT_EQ(directory.Exists(shot), directory.Exists("headless-" + shot)) << shot;
    if (directory.Exists(shot)) {
      EXPECT_TRUE(SamePicture(shot, "headless-" + shot));
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Display, ScriptCase>>& info) {
  const auto& [display, script] = info.param;
  return std::string(display == Display::Dummy ? "Dummy" : "Xvfb") + script.name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, WindowScreenshotTest,
                         ::testing::Combine(::testing::Values(Display::Dummy, Display::Xvfb),
                                            ::testing::ValuesIn(kScripts)),
                         CaseName);

}  // namespace
