/*
 * Checks that pictures survive a round trip through PNG files and strings, and that a refused or
 * failed write explains itself and leaves nothing behind. File tests write with WritePng into a
 * temporary folder owned by the fixture, then decode the result with ReadPng and compare raw
 * bytes. Error texts are matched by a prefix, the path asked for, and by a fragment that tells one
 * cause from another. Indexed pictures take a different path: IndexedPngBytes returns the encoded
 * bytes, and DecodePng expands them to RGB without touching a file.
 */
#include "hosts/display/png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "golden_image.h"
#include "support/small_file_system.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class PngWriterTest : public ::testing::Test {
 protected:

  // The 18 bytes run 0, 13, 26 up to 221, all different and within a byte, so swapped rows,
  // columns or channels would show in a comparison.
  static RgbImage Picture() {
    RgbImage image{3, 2, {}};
    for (int i = 0; i < 3 * 2 * 3; ++i) image.rgb.push_back(static_cast<uint8_t>(i * 13));
    return image;
  }

  // Reads in binary so that bytes arrive unchanged; a file that cannot be opened gives an empty
  // string, not an error.
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Must stay declared before directory_, whose initialiser reads its path: members are
  // initialised in the order of declaration.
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
  // The unnamed stream closes at the end of this statement, so the text is on disk before any
  // picture is written.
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
    // Writing through the link would leave it a link and put the PNG into its target; this check
    // and the last one of the test cover both halves of that.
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
    const char* says;
  };
  // 17 bytes remain where 3 x 2 pixels need 18.
  RgbImage short_pixels = Picture();
  short_pixels.rgb.pop_back();
  // Wider than PNG encoders agree to write.
  const RgbImage too_wide{1'000'001, 1, std::vector<uint8_t>(3'000'003, 7)};
  // The last case has the byte count its size asks for, 1,000,001 x 1 x 3 = 3,000,003, so it gets
  // past the count check and the refusal comes from the encoder.
  const std::array<Case, 5> cases = {{
      {"missing directory", Picture(), directory_ / "no" / "such.png", "does not exist; make it first"},
      {"wrong byte count", short_pixels, directory_ / "short.png", "the wrong number of bytes"},
      {"no pixels", RgbImage{}, directory_ / "empty.png", "has no pixels"},
      {"no rows", RgbImage{3, 0, {}}, directory_ / "flat.png", "has no pixels"},
      {"too wide", too_wide, directory_ / "wide.png", ": PNG encoding failed: "},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(WritePng(c.image, c.path.string(), error));
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the path.
    EXPECT_EQ(error.rfind(c.path.string(), 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(c.path));
  }
}

// A folder that fills up during the write, or that takes no writes at all:
// the reason is given and neither the picture nor a part of it is left.
TEST_F(PngWriterTest, AFullOrReadOnlyFolderLeavesNothing) {
  // Noise does not compress: its PNG is larger than the folder.
  RgbImage noise{200, 200, std::vector<uint8_t>(200 * 200 * 3)};
  // A fixed seed gives the same noise on each run. Unsigned arithmetic wraps at 32 bits, and the
  // top byte is taken because the low bits of such a generator repeat quickly: the first state is
  // 3554416254, which gives 211.
  uint32_t state = 12345;
  for (uint8_t& byte : noise.rgb) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<uint8_t>(state >> 24);
  }
  struct Case {
    const char* what;
    bool read_only;
    const char* says;
  };
  for (const Case& c : {Case{"full", false, "No space left on device"}, Case{"read-only", true, "Read-only file system"}}) {
    SCOPED_TRACE(c.what);
    const fs::path folder = directory_ / c.what;
    fs::create_directory(folder);
    // The report lies beside the folder, not in it, so it can still be written when the folder is
    // full or read-only.
    const fs::path report = directory_ / (std::string(c.what) + ".txt");
    // The 120,000 bytes of noise face 65,536 bytes of room. The callback hands its findings back
    // through its status and the report file, which is read once the call is over.
    const int status = RunWithSmallFileSystem(folder.string(), 64 * 1024, c.read_only, [&] {
      std::string error;
      const bool written = WritePng(noise, (folder / "shot.png").string(), error);
      std::ofstream out(report);
      out << error << '\n';
      for (const auto& entry : fs::directory_iterator(folder)) out << entry.path().filename().string() << '\n';
      // Success of the write is the unwanted outcome here, so it becomes 1 and the expected
      // failure becomes 0.
      return written ? 1 : 0;
    });
    // Skipping returns from the whole test, so the remaining case is not tried either.
    if (status == kNoSmallFileSystem) GTEST_SKIP() << "no file system of the test's own may be mounted here";
    EXPECT_EQ(status, 0) << "the picture was written";
    const std::string said = Contents(report);
    EXPECT_EQ(said.rfind((folder / "shot.png").string() + ": ", 0), 0u) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    // The error takes one line and each file found in the folder adds another; a count of one
    // therefore means an empty folder.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "left behind: " << said;
  }
}

// Indexed pictures are refused where their sizes and palette disagree, and
// read back through their palette where they agree.
TEST_F(PngWriterTest, IndexedPicturesAreRefusedOrReadBackThroughTheirPalette) {
  const std::vector<uint8_t> indexes = {0, 1, 1, 0, 2, 2};
  const std::vector<uint8_t> palette = {10, 20, 30, 40, 50, 60, 70, 80, 90};
  const std::vector<uint8_t> too_many_colours(257 * 3, 1);
  const std::vector<uint8_t> wide_row(1'000'001, 0);
  struct Case {
    // The spans only refer to the vectors above, which have to outlive the table.
    const char* what;
    int width, height;
    std::span<const uint8_t> indexes, palette;
  };
  const Case refused[] = {
      {"no width", 0, 2, indexes, palette},
      {"no height", 3, 0, indexes, palette},
      {"no colours", 3, 2, indexes, {}},
      {"257 colours", 3, 2, indexes, too_many_colours},
      {"too few indexes", 3, 3, indexes, palette},
      {"wider than PNG encoders write", 1'000'001, 1, wide_row, palette},
  };
  // Refusal is an empty string with no reason given, so the case's name is the only hint in a
  // failure. The size 3 x 3, for example, needs nine indexes and gets six.
  for (const Case& c : refused) {
    EXPECT_EQ(IndexedPngBytes(c.width, c.height, c.indexes, c.palette), "") << c.what;
  }
  const std::string bytes = IndexedPngBytes(3, 2, indexes, palette);
  RgbImage read;
  std::string error;
  ASSERT_TRUE(DecodePng(bytes, "indexed", read, error)) << error;
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  // The rows 0 1 1 and 0 2 2 are looked up three bytes at a time: index 1 stands for 40, 50, 60
  // and index 2 for 70, 80, 90.
  EXPECT_EQ(read.rgb, (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 40, 50, 60, 10, 20, 30, 70, 80, 90, 70, 80, 90}));
}

}  // namespace
