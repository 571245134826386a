#include "hosts/display/png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "golden_image.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class PngWriterTest : public ::testing::Test {
 protected:

  static RgbImage Picture() {
    RgbImage image{3, 2, {}};
    for (int i = 0; i < 3 * 2 * 3; ++i) image.rgb.push_back(static_cast<uint8_t>(i * 13));
    return image;
  }

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TempDir scratch_;
  fs::path directory_{scratch_.path()};
};

TEST_F(PngWriterTest, WrittenPictureReadsBackTheSame) {
  const std::string path = (directory_ / "shot.png").string();
  std::string error;
  ASSERT_TRUE(WritePng(Picture(), path, error)) << error;
  RgbImage read;
  ASSERT_TRUE(ReadPng(path, read, error)) << error;
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.rgb, Picture().rgb);
}

TEST_F(PngWriterTest, ExistingEntriesAreReplacedWithoutFollowingLinks) {
  const fs::path target = directory_ / "elsewhere.txt";
  std::ofstream(target) << "keep me";
  struct Case {
    const char* name;
    bool link;
  };
  for (const Case& c : {Case{"regular.png", false}, Case{"link.png", true}}) {
    SCOPED_TRACE(c.name);
    const fs::path path = directory_ / c.name;
    if (c.link) {
      fs::create_symlink(target, path);
    } else {
      std::ofstream(path) << "old contents";
    }
    std::string error;
    ASSERT_TRUE(WritePng(Picture(), path.string(), error)) << error;
    EXPECT_FALSE(fs::is_symlink(path));
    RgbImage read;
    ASSERT_TRUE(ReadPng(path.string(), read, error)) << error;
    EXPECT_EQ(read.rgb, Picture().rgb);
  }
  EXPECT_EQ(Contents(target), "keep me");
}

TEST_F(PngWriterTest, FailuresSayWhyAndLeaveNoFile) {
  struct Case {
    const char* what;
    RgbImage image;
    fs::path path;
  };
  RgbImage short_pixels = Picture();
  short_pixels.rgb.pop_back();
  const std::array<Case, 3> cases = {{
      {"missing directory", Picture(), directory_ / "no" / "such.png"},
      {"wrong byte count", short_pixels, directory_ / "short.png"},
      {"no pixels", RgbImage{}, directory_ / "empty.png"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(WritePng(c.image, c.path.string(), error));
    EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(c.path));
  }
}

}  // namespace
