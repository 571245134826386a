// Outputs and inputs by the house rule: a regular file (or nothing) is
// replaced through a temporary, anything else is written in place and never
// removed, a folder is refused; inputs that are not regular files are
// refused without being waited on.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "formats/file_bytes.h"
#include "formats/format_error.h"
#include "formats/output_file.h"
#include "support/as_other_user.h"
#include "support/small_file_system.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// A socket bound at `name` in the current folder; its entry stays when the
// descriptor is closed.
void MakeSocket(const std::string& name) {
  // The tests look for the socket under the TempDir's path, so they rely on that folder being the
  // current one. A relative name also keeps the address short.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // An ASSERT in a helper leaves the helper alone; the calling test goes on.
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, because copy adds no terminator: the zeroed address must keep at least one zero
  // byte after the name.
  ASSERT_LT(name.size(), sizeof address.sun_path);
  name.copy(address.sun_path, name.size());
  // The result is kept and the descriptor closed first, so that a failed bind does not leak it.
  const int bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(fd);
  ASSERT_EQ(bound, 0);
}

// The error of a whole write, or "written".
std::string ErrorOfWrite(const std::string& path, std::string_view bytes) {
  std::string error;
  return formats::WriteOutputFile(path, bytes, error) ? "written" : error;
}

// Covers a name that is free, an existing file and a symbolic link. The old contents are longer
// than "fresh", so writing over them without cutting would leave a tail. The link itself must
// become a regular file, with the file it pointed to unchanged.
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
    // The temporary sits next to the output under the same name plus ".part" and must be gone
    // after a success.
    EXPECT_FALSE(dir.Exists(std::string(name) + ".part"));
  }
  EXPECT_EQ(dir.Read("elsewhere.txt"), "keep me");
}

TEST(OutputFile, AFifoIsWrittenInPlaceAndKept) {
  TempDir dir;
  const std::string fifo = dir.path() + "/out.fifo";
  MakeFifo(fifo);
  // The reader has to be started before Open, since a FIFO cannot be opened for writing in the
  // usual way until someone reads from it.
  auto received = ReadFifoUntilClosed(fifo);
  std::string error;
  formats::OutputFile out;
  ASSERT_TRUE(out.Open(fifo, error)) << error;
  // Text sent through Stream and through Write must arrive in the order of the calls.
  out.Stream() << "first line\n";
  out.Write("second line\n");
  ASSERT_TRUE(out.Finish(error)) << error;
  // Waits for the reader, which ends when the FIFO is closed; asking before Finish would wait for
  // ever.
  EXPECT_EQ(received.get(), "first line\nsecond line\n");
  EXPECT_EQ(EntryKind(fifo), "fifo");
  EXPECT_FALSE(dir.Exists("out.fifo.part"));
}

TEST(OutputFile, DevicesAreWrittenInPlaceAndAFullOneIsReported) {
  TempDir dir;
  const std::string null_device = dir.path() + "/null", full_device = dir.path() + "/full";
  // Creating device nodes usually takes root, so the test is skipped where either one cannot be
  // made.
  if (!MakeDevice(null_device, kMemoryMajor, kNullMinor) || !MakeDevice(full_device, kMemoryMajor, kFullMinor)) {
    GTEST_SKIP() << "making device nodes needs privilege";
  }
  std::string error;
  EXPECT_TRUE(formats::WriteOutputFile(null_device, "bytes", error)) << error;
  EXPECT_EQ(EntryKind(null_device), "char");
  // The full device accepts an open but fails each write with "No space left on device", which
  // tests the error path without filling a disk.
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

TEST(OutputFile, AnUnfinishedOutputLeavesTheOldFile) {
  TempDir dir;
  dir.Write("kept.bin", "old");
  {
    // The inner block ends without Finish, so the destructor has to drop the temporary and leave
    // the old file as it was.
    formats::OutputFile out;
    std::string error;
    ASSERT_TRUE(out.Open(dir.path() + "/kept.bin", error)) << error;
    out.Write("half of it");
  }
  EXPECT_EQ(dir.Read("kept.bin"), "old");
  EXPECT_FALSE(dir.Exists("kept.bin.part"));
}

// The child that has a small file system of its own writes what it found to
// a report outside it, for the test to compare.
TEST(OutputFile, AFullFileSystemIsReportedAndTheOldFileKept) {
  TempDir dir;
  fs::create_directory(dir.path() + "/small");
  const std::string small = dir.path() + "/small", report = dir.path() + "/report.txt";
  // The return value of the callback comes back as the status: 0 means the report was written,
  // while 10, 11 and 12 tell which step failed.
  const int status = RunWithSmallFileSystem(small, 64 * 1024, false, [&] {
    std::string lines;
    {
      std::string error;
      if (!formats::WriteOutputFile(small + "/kept.bin", "old", error)) return 10;
      formats::OutputFile out;
      if (!out.Open(small + "/kept.bin", error)) return 11;
      // 256 KiB cannot fit into a file system of 64 KiB, so this write fails.
      out.Write(std::string(256 * 1024, 'x'));
      // Write returns no result to look at; later bytes are dropped and Finish reports the first
      // failure.
      out.Write("dropped after the failure");
      lines += (out.Finish(error) ? std::string("finished") : error) + "\n";
    }
    lines += formats::ReadFileText(small + "/kept.bin") + "\n";
    lines += std::string(fs::exists(small + "/kept.bin.part") ? "part left" : "no part") + "\n";
    std::string error;
    return formats::WriteOutputFile(report, lines, error) ? 0 : 12;
  });
  if (status == kNoSmallFileSystem) GTEST_SKIP() << "this machine allows no mount namespace";
  ASSERT_EQ(status, 0);
  // Three lines are expected: the error from Finish, the old contents of the file, and the absence
  // of the temporary.
  EXPECT_EQ(dir.Read("report.txt"),
            small + "/kept.bin: cannot write: No space left on device\nold\nno part\n");
}

// Writes the same file by full path and then by bare name from inside the folder. The messages
// must repeat the path as it was given, so the second has no folder in front.
TEST(OutputFile, AReadOnlyFolderIsReportedWithAndWithoutAFolderInThePath) {
  TempDir dir;
  fs::create_directory(dir.path() + "/locked");
  const std::string locked = dir.path() + "/locked", report = dir.path() + "/report.txt";
  const int status = RunWithSmallFileSystem(locked, 64 * 1024, true, [&] {
    std::string lines = ErrorOfWrite(locked + "/out.bin", "bytes") + "\n";
    // From here on relative names lie in the read-only folder; the report still works because its
    // path is a full one.
    if (chdir(locked.c_str()) != 0) return 10;
    lines += ErrorOfWrite("out.bin", "bytes") + "\n";
    std::string error;
    return formats::WriteOutputFile(report, lines, error) ? 0 : 11;
  });
  if (status == kNoSmallFileSystem) GTEST_SKIP() << "this machine allows no mount namespace";
  ASSERT_EQ(status, 0);
  EXPECT_EQ(dir.Read("report.txt"),
            locked + "/out.bin: cannot create " + locked +
                "/out.bin.part: Read-only file system\n"
                "out.bin: cannot create out.bin.part: Read-only file system\n");
}

// Linux lets a process remove its own current folder, after which creating a file there fails. A
// bare name has no folder part to call missing, so the plain system error is expected.
TEST(OutputFile, AFolderRemovedUnderTheProgramIsNotCalledMissing) {
  TempDir dir;
  fs::create_directory(dir.path() + "/gone");
  ASSERT_EQ(chdir((dir.path() + "/gone").c_str()), 0);
  ASSERT_EQ(rmdir((dir.path() + "/gone").c_str()), 0);
  const std::string error = ErrorOfWrite("out.bin", "bytes");
  // Goes back to an existing folder before the results are compared, so that a failed check does
  // not leave the process in the removed one.
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  EXPECT_EQ(error, "out.bin: cannot create out.bin.part: No such file or directory");
  // Here the path does name a folder that is not there, so the message says which one to make.
  EXPECT_EQ(ErrorOfWrite(dir.path() + "/missing/out.bin", "bytes"),
            dir.path() + "/missing/out.bin: the folder " + dir.path() +
                "/missing does not exist; make it first");
}

TEST(OutputFile, ASocketIsNotOpenedAndKept) {
  TempDir dir;
  MakeSocket("out.sock");
  // Opening a socket's entry as a file fails on Linux with this error; the entry must survive the
  // attempt.
  EXPECT_EQ(ErrorOfWrite(dir.path() + "/out.sock", "bytes"),
            dir.path() + "/out.sock: cannot open: No such device or address");
  EXPECT_TRUE(fs::is_socket(fs::symlink_status(dir.path() + "/out.sock")));
}

// After a refused Open the object can still be used: Write does nothing, and Finish fails with a
// message of its own that replaces the one from Open.
TEST(OutputFile, AFinishWithoutAnOpenFileSaysSo) {
  TempDir dir;
  fs::create_directory(dir.path() + "/folder");
  formats::OutputFile out;
  std::string error;
  EXPECT_FALSE(out.Open(dir.path() + "/folder", error));
  out.Write("dropped");
  EXPECT_FALSE(out.Finish(error));
  EXPECT_EQ(error, dir.path() + "/folder: was not opened");
}

// The target turns into a folder after Open has succeeded, so the failure can show only in Finish,
// when a file cannot be moved over a folder. The temporary must still be removed.
TEST(OutputFile, AFolderMadeInItsPlaceWhileWritingIsReported) {
  TempDir dir;
  {
    formats::OutputFile out;
    std::string error;
    ASSERT_TRUE(out.Open(dir.path() + "/out.bin", error)) << error;
    out.Write("bytes");
    fs::create_directories(dir.path() + "/out.bin/inside");
    EXPECT_FALSE(out.Finish(error));
    EXPECT_EQ(error, dir.path() + "/out.bin: cannot write: Is a directory");
  }
  EXPECT_FALSE(dir.Exists("out.bin.part"));
  EXPECT_EQ(EntryKind(dir.path() + "/out.bin"), "dir");
}

TEST(FileBytes, FailuresAreFormatErrorsNamingTheFile) {
  TempDir dir;
  fs::create_directory(dir.path() + "/folder");
  const std::string big = dir.path() + "/big.bin";
  dir.Write("big.bin", "");
  // One byte more than the limit: 64 * 1048576 + 1 = 67108865.
  fs::resize_file(big, (64u << 20) + 1);  // sparse: no disk is spent
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a read past 64 MiB", [&] { formats::ReadFileBytes(big); }, big + ": is larger than 64 MiB"},
      {"a read of a folder", [&] { formats::ReadFileText(dir.path() + "/folder"); },
       dir.path() + "/folder: is a folder, not a file"},
      {"a write to a folder", [&] { formats::WriteFileText(dir.path() + "/folder", "text"); },
       dir.path() + "/folder: is a folder; give a file name"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      // Records the failure and goes on, so one call that does not throw does not hide the
      // remaining cases.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const formats::FormatError& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.what;
    }
  }
  formats::WriteFileText(dir.path() + "/text.txt", "a text");
  EXPECT_EQ(formats::ReadFileText(dir.path() + "/text.txt"), "a text");
}

// Runs as an ordinary user because root may open a file whatever its mode. Status 10 means the
// locked file could not be set up, 11 that the refusal or its wording was wrong.
TEST(InputFile, AFileItsReaderMayNotOpenIsNamed) {
  const UnprivilegedRun run = RunAsUnprivileged([] {
    const std::string path = std::string(getenv("TMPDIR")) + "/locked.txt";
    std::string error;
    if (!formats::WriteOutputFile(path, "secret", error) || chmod(path.c_str(), 0) != 0) return 10;
    const bool refused = !formats::ReadInputFile(path, 100, error);
    return refused && error == path + ": cannot open: Permission denied" ? 0 : 11;
  });
  ORM_SKIP_IF_UNPRIVILEGED_CANNOT_RUN(run);
  EXPECT_EQ(run.status, 0);
}

TEST(InputFile, WhatIsNotARegularFileIsRefusedByName) {
  TempDir dir;
  MakeFifo(dir.path() + "/fifo");
  fs::create_directory(dir.path() + "/folder");
  // The link points to itself, so following it never ends and the system gives up with an error.
  fs::create_symlink("loop", dir.path() + "/loop");
  MakeSocket("socket");
  const bool devices = MakeDevice(dir.path() + "/zero", kMemoryMajor, kZeroMinor);
  // A link to a device must be judged by what it leads to, so both names expect the same message.
  if (devices) fs::create_symlink(dir.path() + "/zero", dir.path() + "/to-zero");
  struct Case {
    const char* name;
    const char* message;
  };
  for (const Case& c : {Case{"fifo", "is a FIFO, not a regular file; it is not read"},
                        Case{"folder", "is a folder, not a file"},
                        Case{"socket", "is a socket, not a regular file; it is not read"},
                        Case{"loop", "cannot open: Too many levels of symbolic links"},
                        Case{"missing", "cannot open: No such file or directory"},
                        Case{"zero", "is a device, not a regular file; it is not read"},
                        Case{"to-zero", "is a device, not a regular file; it is not read"}}) {
    // Catches both "zero" and "to-zero", which exist only where device nodes can be made.
    if (!devices && std::string(c.name).ends_with("zero")) continue;
    SCOPED_TRACE(c.name);
    std::string error;
    // The FIFO has no writer, so a plain blocking open would hang the test here instead of
    // returning a refusal.
    EXPECT_FALSE(formats::ReadInputFile(dir.path() + "/" + c.name, 1 << 20, error));
    EXPECT_EQ(error, dir.path() + "/" + c.name + ": " + c.message);
  }
}

// A file of exactly the bound is whole: ten bytes with a bound of 10 are not cut. With a bound of
// 4 the first four come back and cut is set, which is not an error.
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
