// Outputs and inputs by the house rule: a regular file (or nothing) is
// replaced through a temporary, anything else is written in place and never
// removed, a folder is refused; inputs that are not regular files are
// refused without being waited on.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "formats/file_bytes.h"
#include "formats/output_file.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

TEST(OutputFile, RegularFilesAndNothingAreReplacedWhole) {
  TempDir dir;
  dir.Write("elsewhere.txt", "keep me");
  dir.Write("old.bin", "old contents that are longer");
  fs::create_symlink(dir.path() + "/elsewhere.txt", dir.path() + "/link.bin");
  for (const char* name : {"new.bin", "old.bin", "link.bin"}) {
    SCOPED_TRACE(name);
    std::string error;
    ASSERT_TRUE(formats::WriteOutputFile(dir.path() + "/" + name, "fresh", error)) << error;
    EXPECT_EQ(EntryKind(dir.path() + "/" + name), "regular");
    EXPECT_EQ(dir.Read(name), "fresh");
    // The temporary carries the output's name plus ".part" and must be gone once the write has
    // succeeded.
    EXPECT_FALSE(dir.Exists(std::string(name) + ".part"));
  }
  EXPECT_EQ(dir.Read("elsewhere.txt"), "keep me");
}

// Text given through Stream() and through Write() has to arrive in call order, and the FIFO must
// still be a FIFO afterwards.
TEST(OutputFile, AFifoIsWrittenInPlaceAndKept) {
  TempDir dir;
  const std::string fifo = dir.path() + "/out.fifo";
  MakeFifo(fifo);
  // The reader starts before Open, because opening a FIFO for writing normally blocks until
  // someone has it open for reading.
  auto received = ReadFifoUntilClosed(fifo);
  std::string error;
  formats::OutputFile out;
  ASSERT_TRUE(out.Open(fifo, error)) << error;
  out.Stream() << "first line\n";
  out.Write("second line\n");
  // Finish has to come before received.get(): the reader waits for end of file, which it sees once
  // the writing end is closed, and out is still alive at that point.
  ASSERT_TRUE(out.Finish(error)) << error;
  EXPECT_EQ(received.get(), "first line\nsecond line\n");
  EXPECT_EQ(EntryKind(fifo), "fifo");
  EXPECT_FALSE(dir.Exists("out.fifo.part"));
}

TEST(OutputFile, DevicesAreWrittenInPlaceAndAFullOneIsReported) {
  TempDir dir;
  // The test makes its own nodes in the temporary folder, so an output that wrongly replaced or
  // removed a device would not touch the system's.
  const std::string null_device = dir.path() + "/null", full_device = dir.path() + "/full";
  if (!MakeDevice(null_device, kMemoryMajor, kNullMinor) || !MakeDevice(full_device, kMemoryMajor, kFullMinor)) {
    GTEST_SKIP() << "making device nodes needs privilege";
  }
  std::string error;
  EXPECT_TRUE(formats::WriteOutputFile(null_device, "bytes", error)) << error;
  EXPECT_EQ(EntryKind(null_device), "char");
  // The full device fails writes with "No space left on device". Five bytes may sit in a stream
  // buffer until a flush, so the error must also be caught when it appears that late.
  EXPECT_FALSE(formats::WriteOutputFile(full_device, "bytes", error));
  EXPECT_EQ(error, full_device + ": cannot write: No space left on device");
  EXPECT_EQ(EntryKind(full_device), "char");
}

TEST(OutputFile, AFolderIsRefused) {
  TempDir dir;
  fs::create_directory(dir.path() + "/folder");
  std::string error;
  EXPECT_FALSE(formats::WriteOutputFile(dir.path() + "/folder", "bytes", error));
  EXPECT_EQ(error, dir.path() + "/folder: is a folder; give a file name");
  EXPECT_EQ(EntryKind(dir.path() + "/folder"), "dir");
}

// Leaving the inner block destroys the output without Finish. That must count as giving up: the
// old contents stay and the temporary is removed, so the checks have to come after the closing
// brace.
TEST(OutputFile, AnUnfinishedOutputLeavesTheOldFile) {
  TempDir dir;
  dir.Write("kept.bin", "old");
  {
    formats::OutputFile out;
    std::string error;
    ASSERT_TRUE(out.Open(dir.path() + "/kept.bin", error)) << error;
    out.Write("half of it");
  }
  EXPECT_EQ(dir.Read("kept.bin"), "old");
  EXPECT_FALSE(dir.Exists("kept.bin.part"));
}

// Covers entries that would block, never end or fail to open. Each refusal must return false and
// give the path followed by the reason.
TEST(InputFile, WhatIsNotARegularFileIsRefusedByName) {
  TempDir dir;
  // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would hang the
  // test.
  MakeFifo(dir.path() + "/fifo");
  fs::create_directory(dir.path() + "/folder");
  // The link points to its own name, so resolving it fails with the "Too many levels" error.
  fs::create_symlink("loop", dir.path() + "/loop");
  const bool devices = MakeDevice(dir.path() + "/zero", kMemoryMajor, kZeroMinor);
  if (devices) fs::create_symlink(dir.path() + "/zero", dir.path() + "/to-zero");
  struct Case {
    const char* name;
    const char* message;
  };
  for (const Case& c : {Case{"fifo", "is a FIFO, not a regular file; it is not read"},
                        Case{"folder", "is a folder, not a file"},
                        Case{"loop", "cannot open: Too many levels of symbolic links"},
                        Case{"missing", "cannot open: No such file or directory"},
                        Case{"zero", "is a device, not a regular file; it is not read"},
                        Case{"to-zero", "is a device, not a regular file; it is not read"}}) {
    // Without the privilege to make devices, just "zero" and "to-zero" are left out and the other
    // cases still run.
    if (!devices && std::string(c.name).ends_with("zero")) continue;
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(formats::ReadInputFile(dir.path() + "/" + c.name, 1 << 20, error));
    EXPECT_EQ(error, dir.path() + "/" + c.name + ": " + c.message);
  }
}

// A file exactly as long as the bound is whole, not cut: ten bytes with bound 10 leave cut false,
// while bound 4 returns the first four bytes and sets it.
TEST(InputFile, ReadsNoMoreThanItsBound) {
  TempDir dir;
  dir.Write("ten.bin", "0123456789");
  std::string error;
  const auto whole = formats::ReadInputFile(dir.path() + "/ten.bin", 10, error);
  ASSERT_TRUE(whole) << error;
  EXPECT_EQ(whole->bytes, "0123456789");
  EXPECT_FALSE(whole->cut);
  const auto cut = formats::ReadInputFile(dir.path() + "/ten.bin", 4, error);
  ASSERT_TRUE(cut) << error;
  EXPECT_EQ(cut->bytes, "0123");
  EXPECT_TRUE(cut->cut);
}
}  // namespace
