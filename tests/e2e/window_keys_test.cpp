// Keys typed into the real window under Xvfb, by xdotool, as a person types
// them: the title picture, the menu, an article, and Esc Esc to the slogan.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "hosts/display/golden_image.h"
#include "formats/issue_text.h"
#include "support/dump_reader.h"
#include "support/child_process.h"
#include "hosts/window/reader_runs.h"
#include "hosts/window/xvfb_display.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using namespace window_test;
using std::chrono::milliseconds;

constexpr const char* kSlogan = "Orm '92 - Innovation where others are grossly mutilated!";

class WindowKeysTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!OnPath("xdotool")) {
      why_not_ = "xdotool is not installed (Debian package xdotool)";
      return;
    }
    xvfb_ = XvfbDisplay::Start(why_not_);
  }
  static void TearDownTestSuite() { xvfb_.reset(); }

  void SetUp() override {
    if (!xvfb_) GTEST_SKIP() << why_not_;
    CopySampleIssue(directory.path());
  }

  // Starts the reader in a window and gives its window the keyboard.
  void StartReader(const std::vector<std::string>& arguments = {}) {
    reader = std::make_unique<ChildProcess>(ReaderCommand(arguments), XDisplay(xvfb_->Name()),
                                            directory.path());
    ASSERT_TRUE(reader->Started());
    const Finished search = XdoTool(*xvfb_, {"search", "--sync", "--onlyvisible", "--name", "^ormnews"});
    ASSERT_EQ(search.status, 0) << "no window appeared: " << reader->Stderr();
    window_id = search.out.substr(0, search.out.find('\n'));
    ASSERT_EQ(XdoTool(*xvfb_, {"windowfocus", "--sync", window_id}).status, 0);
  }

  void Key(const std::string& keys) {
    ASSERT_EQ(XdoTool(*xvfb_, {"key", "--clearmodifiers", keys}).status, 0) << keys;
  }

  // Print Screen until the window's picture is the 640x400 of mode 13h: the
  // title picture is up once the fade has run. Returns that picture's file.
  std::string WaitForTitlePicture() {
    for (int attempt = 0; attempt < 50 && reader->Running(); ++attempt) {
      const std::string shot = NextScreenshot();
      if (shot.empty()) return {};
      RgbImage image;
      std::string error;
      if (ReadPng(shot, image, error) && image.width == kGraphicsFrameWidth) return shot;
      std::this_thread::sleep_for(milliseconds(100));
    }
    return {};
  }

  // Presses Print Screen and waits for the picture the window saves; the
  // window writes it under another name and renames it when whole. The
  // wait is long: a picture given up on and saved late would be taken for
  // the next one.
  std::string NextScreenshot() {
    char name[32];
    std::snprintf(name, sizeof name, "ormnews-%03d.png", ++screenshots);
    Key("Print");
    for (int wait = 0; wait < 1000 && !directory.Exists(name) && reader->Running(); ++wait) {
      std::this_thread::sleep_for(milliseconds(20));
    }
    return directory.Exists(name) ? directory.path() + "/" + name : std::string();
  }

  // Print Screen until the window shows one of the pictures, however long
  // a loaded machine takes to draw it; the picture matched, or empty.
  std::string WaitForPicture(const std::vector<std::string>& pictures) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (reader->Running() && std::chrono::steady_clock::now() < deadline) {
      const std::string shot = NextScreenshot();
      if (shot.empty()) return {};
      for (const std::string& picture : pictures) {
        if (SamePicture(shot, picture)) return shot;
      }
      std::this_thread::sleep_for(milliseconds(50));
    }
    return {};
  }

  // Types a key and waits until the program shows the screen it leads to:
  // a key typed while the program moves on to its next screen is flushed
  // unread, so the next key waits for that screen.
  void TypeAndAwait(const char* key, const std::vector<std::string>& pictures, const char* what) {
    Key(key);
    ASSERT_FALSE(WaitForPicture(pictures).empty()) << "no " << what << " after " << key << ": "
                                                    << reader->Stderr();
  }

  // The headless reader's pictures of the menu after the keys, in every
  // phase of its spinner, which turns while the menu waits.
  std::vector<std::string> MenuPhases(const std::string& keys, const std::string& name) {
    constexpr int kSpinnerPhases = 14;
    std::vector<std::string> pictures;
    std::string script = keys;
    for (int phase = 0; phase < 2 * kSpinnerPhases; ++phase) {
      pictures.push_back(directory.path() + "/" + name + "-" + std::to_string(phase) + ".png");
      script += " shot:" + pictures.back() + " wait:25";
    }
    const Finished run = RunToEnd(ReaderCommand({"--host=headless", "--keys=" + script}), NoDisplay(),
                                  directory.path());
    EXPECT_EQ(run.status, 124) << run.err;
    return pictures;
  }

  // The same as a headless run of a script, for comparison.
  Finished Headless(const std::string& script, const std::string& screenshot) {
    return RunToEnd(ReaderCommand({"--host=headless", "--keys=" + script, "--screenshot=" + screenshot}),
                    NoDisplay(), directory.path());
  }

  static std::unique_ptr<XvfbDisplay> xvfb_;
  static std::string why_not_;
  TempDir directory;
  std::unique_ptr<ChildProcess> reader;
  std::string window_id;
  int screenshots = 0;
};
std::unique_ptr<XvfbDisplay> WindowKeysTest::xvfb_;
std::string WindowKeysTest::why_not_;

TEST_F(WindowKeysTest, TypedKeysGoThroughTheTitleMenuAndArticleToTheSlogan) {
  StartReader();
  const std::string title = WaitForTitlePicture();
  ASSERT_FALSE(title.empty()) << "no title picture: " << reader->Stderr();
  ASSERT_EQ(Headless("", "headless-title.png").status, 124);
  EXPECT_TRUE(SamePicture(title, directory.path() + "/headless-title.png"));

  // The window's own keys never reach the program: the title stays up.
  Key("alt+Return");
  Key("alt+Return");
  Key("ctrl+alt+g");
  Key("ctrl+alt+g");
  std::this_thread::sleep_for(milliseconds(300));
  ASSERT_TRUE(reader->Running());
  const std::string still_title = NextScreenshot();
  ASSERT_FALSE(still_title.empty());
  EXPECT_TRUE(SamePicture(still_title, title));

  // Title, menu, an article: what the window shows is what the headless
  // reader shows after the same keys.
  ASSERT_EQ(Headless("Enter Down Enter", "headless-article.png").status, 124);
  ASSERT_NO_FATAL_FAILURE(TypeAndAwait("Return", MenuPhases("Enter", "menu"), "menu"));
  // The menu reads its keys without a flush between them.
  Key("Down");
  ASSERT_NO_FATAL_FAILURE(TypeAndAwait("Return", {directory.path() + "/headless-article.png"}, "article"));

  // Back to the menu, and out.
  ASSERT_NO_FATAL_FAILURE(TypeAndAwait("Escape", MenuPhases("Enter Down Enter Esc", "menu-again"), "menu"));
  Key("Escape");
  EXPECT_EQ(reader->WaitFor(std::chrono::seconds(10)), 0) << reader->Stderr();
  const std::string out = reader->Stdout();
  EXPECT_NE(out.find(kSlogan), std::string::npos) << out;
}

// The text a dump's last snapshot shows, as the copy gives it: 25 lines,
// the blanks at their ends dropped, the spinner's dots (codes 150-163 of the
// program's font) as blanks.
std::string DumpScreenText(const std::string& dump) {
  const nlohmann::json snap = ReadDump(dump).back();
  std::string text;
  for (int row = 0; row < 25; ++row) {
    const std::string shown = snap["text"][row], chars = DumpRowBytes(snap["chars"][row]);
    std::string line;
    std::size_t at = 0;
    for (int column = 0; column < 80; ++column) {
      const std::size_t start = at;
      do ++at; while (at < shown.size() && (static_cast<unsigned char>(shown[at]) & 0xC0) == 0x80);
      const auto code = static_cast<unsigned char>(chars[column]);
      line += snap["font"] == "program" && code >= 150 && code <= 163 ? std::string(" ") : shown.substr(start, at - start);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

// Ctrl+Alt+C puts the screen's text on the clipboard as the headless dump
// has it, Ctrl+Alt+A the whole article as `ormtool text` gives it; the
// title says what was copied, and the program reads neither chord.
TEST_F(WindowKeysTest, CopyChordsPutTheScreensTextAndTheWholeArticleOnTheClipboard) {
  if (!OnPath("xclip")) GTEST_SKIP() << "xclip is not installed (Debian package xclip)";
  auto clipboard = [&] {
    return RunToEnd({"/usr/bin/xclip", "-o", "-selection", "clipboard"}, XDisplay(xvfb_->Name()), directory.path(),
                    std::chrono::seconds(10)).out;
  };
  auto title = [&] { return XdoTool(*xvfb_, {"getwindowname", window_id}).out; };
  auto headless_text = [&](const std::string& keys) {
    const std::string dump = directory.path() + "/copy.jsonl";
    const Finished run = RunToEnd(ReaderCommand({"--host=headless", "--keys=" + keys + " snap", "--dump=" + dump}),
                                  NoDisplay(), directory.path());
    EXPECT_EQ(run.status, 124) << run.err;
    return DumpScreenText(dump);
  };
  auto copy = [&](const std::string& chord, const std::string& said) {
    Key(chord);
    for (int wait = 0; wait < 250 && title().find(said) == std::string::npos; ++wait) {
      std::this_thread::sleep_for(milliseconds(20));
    }
    EXPECT_NE(title().find(said), std::string::npos) << title();
    return clipboard();
  };
  StartReader();
  ASSERT_FALSE(WaitForTitlePicture().empty()) << reader->Stderr();
  ASSERT_NO_FATAL_FAILURE(TypeAndAwait("Return", MenuPhases("Enter", "menu"), "menu"));
  EXPECT_EQ(copy("ctrl+alt+c", "copied the screen's text"), headless_text("Enter"));

  ASSERT_EQ(Headless("Enter Down Enter", "headless-article.png").status, 124);
  Key("Down");
  ASSERT_NO_FATAL_FAILURE(TypeAndAwait("Return", {directory.path() + "/headless-article.png"}, "article"));
  EXPECT_EQ(copy("ctrl+alt+c", "copied the screen's text"), headless_text("Enter Down Enter"));
  const std::string article = copy("ctrl+alt+a", "copied the article");
  std::string refusal;
  const auto issue = ReadIssueText(directory.Read("NEWS0009.ORM"), refusal);
  ASSERT_TRUE(issue) << refusal;
  EXPECT_EQ(article, ItemAsText(issue->sections[0].items[1]));
  EXPECT_TRUE(article.starts_with("Title: " + issue->sections[0].items[1].header[0] + "\n")) << article;

  // Neither chord reached the program: the article is still up, and Esc Esc ends it.
  EXPECT_FALSE(WaitForPicture({directory.path() + "/headless-article.png"}).empty());
  Key("Escape");
  std::this_thread::sleep_for(milliseconds(300));
  Key("Escape");
  EXPECT_EQ(reader->WaitFor(std::chrono::seconds(10)), 0) << reader->Stderr();
}

TEST_F(WindowKeysTest, CtrlPauseIsCtrlBreakWhileThePictureShows) {
  StartReader();
  ASSERT_FALSE(WaitForTitlePicture().empty()) << reader->Stderr();
  Key("ctrl+Pause");
  EXPECT_EQ(reader->WaitFor(std::chrono::seconds(10)), 255) << reader->Stderr();
  const Finished headless = Headless("C-Break", "headless.png");
  EXPECT_EQ(headless.status, 255);
  EXPECT_EQ(reader->Stdout(), headless.out);
}

// SDL turns a request to quit (the window's close button, or the signal a
// desktop session sends) into one event; the program ends at once.
TEST_F(WindowKeysTest, QuittingEndsAtOnceWithStatusZeroAndTheFinalScreen) {
  StartReader();
  ASSERT_FALSE(WaitForTitlePicture().empty()) << reader->Stderr();
  reader->Signal(SIGTERM);
  EXPECT_EQ(reader->WaitFor(std::chrono::seconds(5)), 0) << reader->Stderr();
  const Finished headless = Headless("", "headless.png");
  EXPECT_EQ(reader->Stdout(), headless.out);
  EXPECT_EQ(XdoTool(*xvfb_, {"search", "--name", "^ormnews"}).status, 1) << "the window stayed";
}

TEST_F(WindowKeysTest, TheAutomaticChoiceIsTheWindowWhereADisplayOpens) {
  StartReader({"--host=auto"});
  ASSERT_FALSE(WaitForTitlePicture().empty()) << reader->Stderr();
  ASSERT_NO_FATAL_FAILURE(TypeAndAwait("Return", MenuPhases("Enter", "menu"), "menu"));
  Key("Escape");
  EXPECT_EQ(reader->WaitFor(std::chrono::seconds(10)), 0) << reader->Stderr();
}

// Where no display opens, the window is refused at once with the reason,
// not run on one of SDL's drivers that show nothing; the automatic choice
// passes it by and, with no terminal either, says what to do instead.
TEST(WindowChoice, WithoutADisplayTheWindowIsRefusedAndTheAutomaticChoiceGoesOn) {
  TempDir directory;
  CopySampleIssue(directory.path());
  const Finished asked =
      RunToEnd(ReaderCommand({"--host=window"}), NoDisplay(), directory.path(), std::chrono::seconds(20));
  EXPECT_EQ(asked.status, 64);
  EXPECT_NE(asked.err.find("cannot open a window: no display"), std::string::npos) << asked.err;
  EXPECT_EQ(asked.out, "");
  const Finished automatic = RunToEnd(ReaderCommand({"--keys="}), NoDisplay(), directory.path(),
                                      std::chrono::seconds(20));
  EXPECT_EQ(automatic.status, 64);
  EXPECT_NE(automatic.err.find("--host=headless"), std::string::npos) << automatic.err;
  EXPECT_EQ(automatic.err.find("cannot open a window"), std::string::npos) << automatic.err;
  EXPECT_EQ(automatic.err.find("XDG_RUNTIME_DIR"), std::string::npos) << automatic.err;
}

}  // namespace
