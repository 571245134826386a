#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "pc/created_files.h"
#include "pc/dos_calls.h"
#include "pc/dos_errors.h"
#include "pc/dos_files.h"
#include "pc/memory_map.h"
#include "support/as_other_user.h"
#include "support/fake_host.h"
#include "support/small_file_system.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {
TEST(DosErrors, HostErrorsMapToDosCodes) {
  const std::pair<int, uint16_t> cases[] = {
      {ENOENT, 2}, {ENOTDIR, 3}, {EACCES, 5}, {EISDIR, 5}, {EROFS, 150},
      {EIO, 152},  {EMFILE, 4},  {EINVAL, 5}};  // what DOS has no word for is access denied
  for (auto [host_errno, dos_code] : cases) EXPECT_EQ(DosErrorFromErrno(host_errno), dos_code) << host_errno;
}

TEST(DosFiles, OpenFailuresGiveTheirCodes) {
  TempDir dir;
  TestMachine test;
  std::filesystem::create_directory("FOLDER");
  std::filesystem::create_symlink("NOWHERE.TXT", "GONE.TXT");
  uint16_t handle = 0;
  EXPECT_EQ(OpenFile("GONE.TXT", kAccessRead, handle), 2);
  EXPECT_EQ(OpenFile("MISSING.TXT", kAccessRead, handle), 2);
  EXPECT_EQ(OpenFile("NODIR\\MISSING.TXT", kAccessRead, handle), 3);
  EXPECT_EQ(OpenFile("FOLDER", kAccessRead, handle), 5);
  EXPECT_EQ(EraseFile("MISSING.TXT"), 2);
  ASSERT_TRUE(test.machine.dos.last_failure);
  EXPECT_EQ(test.machine.dos.last_failure->name, "MISSING.TXT");
}

// A name may go through folders, each matched in any case; ".." goes up.
TEST(DosFiles, NamesGoThroughFoldersInAnyCase) {
  TempDir dir;
  TestMachine test;
  std::filesystem::create_directories("Issue/Art");
  dir.Write("Issue/Art/Logo.Bin", "logo");
  dir.Write("TOP.TXT", "top");
  struct Case {
    const char* name;
    const char* bytes;
  };
  const Case cases[] = {{"ISSUE\\ART\\LOGO.BIN", "logo"},
                        {"C:issue/art/logo.bin", "logo"},
                        {"\\ISSUE\\\\ART\\LOGO.BIN", "logo"},
                        {"ISSUE\\ART\\..\\..\\TOP.TXT", "top"},
                        {"ISSUE\\.\\ART\\LOGO.BIN", "logo"}};
  uint16_t handle = 0;
  for (const Case& c : cases) {
    ASSERT_EQ(OpenFile(c.name, kAccessRead, handle), 0) << c.name;
    std::vector<uint8_t> bytes(16);
    uint16_t count = 0;
    EXPECT_EQ(ReadBlock(handle, bytes, count), 0) << c.name;
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + count), c.bytes) << c.name;
    EXPECT_EQ(CloseFile(handle), 0);
  }
  EXPECT_EQ(OpenFile("ISSUE\\LOGO.BIN", kAccessRead, handle), 2);
  EXPECT_EQ(OpenFile("TOP.TXT\\LOGO.BIN", kAccessRead, handle), 3);
  EXPECT_EQ(OpenFile("C:", kAccessRead, handle), 3);
}

// The devices' handles close and read as DOS's do; a handle never opened
// is refused; once every handle is taken an open says so and closes what
// it opened.
TEST(DosFiles, HandlesAreCheckedAndRunOut) {
  TempDir dir;
  TestMachine test;
  dir.Write("A.TXT", "a");
  std::vector<uint8_t> bytes(4);
  uint16_t count = 9;
  EXPECT_EQ(ReadBlock(0, bytes, count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(CloseFile(4), 0);
  EXPECT_EQ(ReadBlock(kFirstFileHandle, bytes, count), 6);
  EXPECT_EQ(WriteBlock(kFirstFileHandle, bytes), 6);
  EXPECT_EQ(CloseFile(kFirstFileHandle), 6);
  EXPECT_EQ(CloseFile(static_cast<uint16_t>(test.machine.dos.handles.size())), 6);

  std::vector<uint16_t> opened;
  uint16_t handle = 0;
  while (OpenFile("A.TXT", kAccessRead, handle) == 0) opened.push_back(handle);
  EXPECT_EQ(opened.size(), test.machine.dos.handles.size() - kFirstFileHandle);
  EXPECT_EQ(OpenFile("A.TXT", kAccessRead, handle), 4);
  EXPECT_EQ(CreateFile("B.TXT", handle), 4);
  ASSERT_EQ(CloseFile(opened.back()), 0);
  EXPECT_EQ(OpenFile("A.TXT", kAccessRead, handle), 0);
  EXPECT_EQ(handle, opened.back());
  opened.pop_back();
  opened.push_back(handle);
  for (const uint16_t each : opened) EXPECT_EQ(CloseFile(each), 0);
}

TEST(DosFiles, NamesMatchInAnyCaseAndNewFilesAreUpperCase) {
  TempDir dir;
  TestMachine test;
  dir.Write("news0009.orm", "hello");
  uint16_t handle = 0;
  ASSERT_EQ(OpenFile("NEWS0009.ORM", kAccessRead, handle), 0);
  std::array<uint8_t, 16> buffer{};
  uint16_t count = 0;
  ASSERT_EQ(ReadBlock(handle, buffer, count), 0);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(CloseFile(handle), 0);
  ASSERT_EQ(CreateFile("new.txt", handle), 0);
  EXPECT_EQ(CloseFile(handle), 0);
  EXPECT_TRUE(dir.Exists("NEW.TXT"));
  EXPECT_FALSE(dir.Exists("new.txt"));
}

TEST(DosFiles, CreateReplacesALinkInsteadOfFollowingIt) {
  TempDir dir;
  TestMachine test;
  dir.Write("victim.txt", "keep me");
  std::filesystem::create_symlink(dir.path() + "/victim.txt", "OUT.TXT");
  uint16_t handle = 0;
  ASSERT_EQ(CreateFile("OUT.TXT", handle), 0);
  const std::string text = "new";
  ASSERT_EQ(WriteBlock(handle, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())), 0);
  ASSERT_EQ(CloseFile(handle), 0);
  EXPECT_EQ(dir.Read("victim.txt"), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink("OUT.TXT"));
  EXPECT_EQ(dir.Read("OUT.TXT"), "new");
}

// File data passes through the data buffer below the heap: a block larger
// than that buffer moves in parts, never over the heap's bytes.
TEST(DosFiles, BlocksLargerThanTheDataBufferLeaveTheHeapAlone) {
  TempDir dir;
  TestMachine test;
  const uint32_t heap_start = StartOf(kHeap);
  (*test.machine.memory)[heap_start] = 0xA5;
  std::vector<uint8_t> bytes(0xFFFF, 0x11);
  uint16_t handle = 0;
  ASSERT_EQ(CreateFile("BIG.BIN", handle), 0);
  EXPECT_EQ(WriteBlock(handle, bytes), 101);
  ASSERT_EQ(CloseFile(handle), 0);
  EXPECT_EQ(dir.Read("BIG.BIN").size(), kDataBuffer.bytes);
  EXPECT_EQ((*test.machine.memory)[heap_start], 0xA5);

  dir.Write("BIG.BIN", std::string(bytes.size(), 'x'));
  ASSERT_EQ(OpenFile("BIG.BIN", kAccessRead, handle), 0);
  uint16_t count = 0;
  ASSERT_EQ(ReadBlock(handle, bytes, count), 0);
  EXPECT_EQ(count, kDataBuffer.bytes);
  EXPECT_EQ((*test.machine.memory)[heap_start], 0xA5);
  CloseFile(handle);
}

// DOS opens no devices, so a file the program created is put on a full
// device of the test's own under its handle.
TEST(DosFiles, AShortWriteOnAFullDiskIsError101) {
  TempDir dir;
  if (!MakeDevice(dir.path() + "/full", kMemoryMajor, kFullMinor)) GTEST_SKIP() << "making a device needs privilege";
  TestMachine test;
  uint16_t handle = 0;
  ASSERT_EQ(CreateFile("OUT.TXT", handle), 0);
  const int full = open((dir.path() + "/full").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  ASSERT_GE(dup2(full, test.machine.dos.handles[handle]), 0);
  close(full);
  const std::array<uint8_t, 64> bytes{};
  EXPECT_EQ(WriteBlock(handle, bytes), 101);
  CloseFile(handle);
}

// What DOS cannot open is refused at once with "access denied", and the
// host's sentence says what the name really is.
TEST(DosFiles, OnlyRegularFilesAreOpened) {
  TempDir dir;
  MakeFifo(dir.path() + "/PIPE.ORM");
  std::filesystem::create_symlink("LOOP.ORM", dir.path() + "/LOOP.ORM");
  std::filesystem::create_directory(dir.path() + "/FOLDER.ORM");
  const bool devices = MakeDevice(dir.path() + "/ZERO.ORM", kMemoryMajor, kZeroMinor);
  struct Case {
    const char* name;
    const char* reason;
  };
  for (const Case& c : {Case{"PIPE.ORM", "it is a FIFO, not a regular file"},
                        Case{"LOOP.ORM", "it is a link that leads back to itself (a loop of links)"},
                        Case{"FOLDER.ORM", "it is a folder, not a file"},
                        Case{"ZERO.ORM", "it is a device, not a regular file"}}) {
    if (!devices && std::string(c.name) == "ZERO.ORM") continue;
    SCOPED_TRACE(c.name);
    TestMachine test;
    uint16_t handle = 0;
    EXPECT_EQ(OpenFile(c.name, kAccessRead, handle), 5);
    ASSERT_TRUE(test.machine.dos.last_failure);
    EXPECT_EQ(test.machine.dos.last_failure->host_reason, std::string("could not be opened: ") + c.reason);
  }
}

// An ending signal removes what the program created and did not erase.
TEST(DosFiles, CreatedFilesAreNotedUntilErased) {
  TempDir dir;
  RemoveCreatedFiles();  // what earlier tests left noted, here in a fresh folder
  TestMachine test;
  uint16_t first = 0, second = 0;
  ASSERT_EQ(CreateFile("ORMTEMP0.COM", first), 0);
  ASSERT_EQ(CreateFile("ORMTEMP1.COM", second), 0);
  CloseFile(first);
  CloseFile(second);
  ASSERT_EQ(EraseFile("ORMTEMP0.COM"), 0);
  dir.Write("ORMTEMP0.COM", "not the program's any more");
  RemoveCreatedFiles();
  EXPECT_FALSE(dir.Exists("ORMTEMP1.COM"));
  EXPECT_TRUE(dir.Exists("ORMTEMP0.COM"));
}

TEST(DosFiles, AFileThatMayNotBeReadIsAccessDenied) {
  TempDir dir;
  dir.Write("SECRET.TXT", "x");
  ASSERT_EQ(chmod((dir.path() + "/SECRET.TXT").c_str(), 0), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const UnprivilegedRun unprivileged = RunAsUnprivileged([] {
    TestMachine test;
    uint16_t handle = 0;
    return OpenFile("SECRET.TXT", kAccessRead, handle);
  });
  ORM_SKIP_IF_UNPRIVILEGED_CANNOT_RUN(unprivileged);
  EXPECT_EQ(unprivileged.status, 5);
}

TEST(DosFiles, AFolderThatMayNotBeListedHidesItsFiles) {
  TempDir dir;
  std::filesystem::create_directory("LOCKED");
  dir.Write("LOCKED/FILE.TXT", "x");
  ASSERT_EQ(chmod((dir.path() + "/LOCKED").c_str(), 0311), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const UnprivilegedRun unprivileged = RunAsUnprivileged([] {
    TestMachine test;
    uint16_t handle = 0;
    return OpenFile("LOCKED\\FILE.TXT", kAccessRead, handle);
  });
  ORM_SKIP_IF_UNPRIVILEGED_CANNOT_RUN(unprivileged);
  EXPECT_EQ(unprivileged.status, 2);
}

// A disk of the test's own, mounted on DISK for a child process with
// OLD.TXT on it and then, when asked, made read-only; the child's status is
// what `body` gives, kNoSmallFileSystem where no disk can be mounted.
int OnOwnDisk(const TempDir& dir, std::size_t bytes, bool read_only,
              const std::function<int()>& body) {
  const std::string disk = dir.File("DISK");
  std::filesystem::create_directory(disk);
  return RunWithSmallFileSystem(disk, bytes, false, [&] {
    dir.Write("DISK/OLD.TXT", "old");
    if (read_only && mount(nullptr, disk.c_str(), nullptr,
                           MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0) {
      return kNoSmallFileSystem;
    }
    return body();
  });
}

// On a read-only disk neither a create nor an erase takes the file away:
// both are "write-protected", and OLD.TXT stays (the child gives 255 if not).
TEST(DosFiles, AReadOnlyDiskIsWriteProtected) {
  struct Case {
    const char* what;
    std::function<uint16_t()> call;
  };
  const Case cases[] = {
      {"create over a file",
       [] {
         uint16_t handle = 0;
         return CreateFile("DISK\\OLD.TXT", handle);
       }},
      {"create a file",
       [] {
         uint16_t handle = 0;
         return CreateFile("DISK\\NEW.TXT", handle);
       }},
      {"erase a file", [] { return EraseFile("disk\\old.txt"); }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const int status = OnOwnDisk(dir, 64 * 1024, true, [&] {
      TestMachine test;
      const uint16_t code = c.call();
      return std::filesystem::exists("DISK/OLD.TXT") ? code : 255;
    });
    if (status == kNoSmallFileSystem)
      GTEST_SKIP() << "this machine lets a test mount no file system of its own";
    EXPECT_EQ(status, 150) << c.what;
  }
}

// What has no room left is a short write, error 101 to the program, with
// what fitted in the file: a full disk, and a process's file size limit.
TEST(DosFiles, AWriteWithoutRoomIsShort) {
  struct Case {
    const char* what;
    std::size_t disk_bytes;
    std::optional<rlim_t> size_limit;
    std::size_t lands;  // bytes the file then holds
  };
  constexpr std::size_t kWritten = 8192;
  for (const Case& c :
       {Case{"a full disk", 4096, {}, 4096}, Case{"the file size limit", 64 * 1024, 1000, 1000}}) {
    TempDir dir;
    const int status = OnOwnDisk(dir, c.disk_bytes, false, [&] {
      if (c.size_limit) {
        std::signal(SIGXFSZ, SIG_IGN);  // the write is refused instead of the process ended
        const rlimit limit{*c.size_limit, *c.size_limit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 254;
      }
      std::filesystem::remove("DISK/OLD.TXT");
      TestMachine test;
      uint16_t handle = 0;
      if (CreateFile("DISK\\OUT.BIN", handle) != 0) return 253;
      const std::vector<uint8_t> bytes(kWritten, 0x5A);
      const uint16_t code = WriteBlock(handle, bytes);
      CloseFile(handle);
      const bool noted =
          test.machine.dos.last_failure && test.machine.dos.last_failure->code == 101;
      return noted && std::filesystem::file_size("DISK/OUT.BIN") == c.lands ? code : 252;
    });
    if (status == kNoSmallFileSystem)
      GTEST_SKIP() << "this machine lets a test mount no file system of its own";
    EXPECT_EQ(status, 101) << c.what;
  }
}

// A descriptor that fails to close still frees its handle for the next open.
TEST(DosFiles, AHandleThatFailsToCloseIsFreed) {
  TempDir dir;
  TestMachine test;
  dir.Write("A.TXT", "a");
  uint16_t handle = 0;
  ASSERT_EQ(OpenFile("A.TXT", kAccessRead, handle), 0);
  int& descriptor = test.machine.dos.handles[handle];
  ASSERT_EQ(close(descriptor), 0);
  ASSERT_EQ(fcntl(descriptor, F_GETFD), -1);  // nothing took its number since
  EXPECT_EQ(CloseFile(handle), 6);
  ASSERT_TRUE(test.machine.dos.last_failure);
  EXPECT_EQ(test.machine.dos.last_failure->operation, "close");
  EXPECT_EQ(test.machine.dos.last_failure->name, "A.TXT");
  uint16_t again = 0;
  ASSERT_EQ(OpenFile("A.TXT", kAccessRead, again), 0);
  EXPECT_EQ(again, handle);
  EXPECT_EQ(CloseFile(again), 0);
}
// Eight files are noted at most, and never a path longer than a note holds.
TEST(DosFiles, AtMostEightCreatedFilesAreNoted) {
  TempDir dir;
  RemoveCreatedFiles();
  NoteCreatedFile(dir.path() + "/" + std::string(5000, 'X'));  // takes no note
  constexpr int kNoted = 8;
  for (int i = 0; i <= kNoted; ++i) {
    dir.Write("FILE" + std::to_string(i), "x");
    NoteCreatedFile(dir.File("FILE" + std::to_string(i)));
  }
  RemoveCreatedFiles();
  for (int i = 0; i < kNoted; ++i) EXPECT_FALSE(dir.Exists("FILE" + std::to_string(i))) << i;
  EXPECT_TRUE(dir.Exists("FILE" + std::to_string(kNoted))) << "one past the notes";
}
}  // namespace
