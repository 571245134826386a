/*
 * Carries out DOS file functions on the host's files. A DOS name goes through ResolveDosName to a
 * host path, and an opened descriptor is put by KeepHandle into the machine's handle table, where
 * read, write, seek and close look it up. Failures go through Fail, which also leaves a
 * FileFailure in the machine's DOS state with the operation, name and code. Handles below
 * kFirstFileHandle with no descriptor act as the console for read, write and close. Created files
 * are noted for removal at an ending signal until they are erased.
 */
#include "pc/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <memory>
#include <vector>

#include "pc/created_files.h"
#include "pc/dos_errors.h"
#include "pc/memory.h"
#include "pc/video_bios.h"

namespace {
constexpr int kFreeHandle = -1;
constexpr int kConsoleDevice = -2;

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// The entry of `directory` whose name matches `name` in any case.
std::optional<std::string> FindEntry(const std::string& directory, std::string_view name) {
  struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
  };
  // The deleter closes the directory on each way out of the function.
  std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
  if (!dir) return std::nullopt;
  std::optional<std::string> exact, folded;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view entry_name = entry->d_name;
    if (entry_name == name) exact = std::string(entry_name);
    // The first match in directory order is kept as a fallback, while an exact match wins wherever
    // it stands: with "data.txt" and "DATA.TXT" both present, asking for "DATA.TXT" gives the
    // latter.
    if (!folded && SameNameIgnoringCase(entry_name, name)) folded = std::string(entry_name);
  }
  return exact ? exact : folded;
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

DosResult Fail(Machine& machine, std::string_view operation, std::string_view name,
               uint16_t code, std::string host_reason = {}) {
  machine.dos.last_failure = FileFailure{std::string(operation), std::string(name), code, std::move(host_reason)};
  return {code, 0};
}

// DOS opens files only: what else a name can be on the host gets "access
// denied" with the host's words, and is never opened, so a FIFO cannot hang
// the program and a device cannot feed it without end.
std::optional<std::string> NotAFile(const std::string& host_path) {
  struct stat info {};
  // stat follows links, so a link to a regular file passes as a file and a link to a folder is
  // refused as a folder.
  if (stat(host_path.c_str(), &info) != 0) {
    if (errno == ELOOP) return "could not be opened: it is a link that leads back to itself (a loop of links)";
    return std::nullopt;  // opening it says what is wrong
  }
  if (S_ISDIR(info.st_mode)) return "could not be opened: it is a folder, not a file";
  if (S_ISFIFO(info.st_mode)) return "could not be opened: it is a FIFO, not a regular file";
  if (S_ISSOCK(info.st_mode)) return "could not be opened: it is a socket, not a regular file";
  if (!S_ISREG(info.st_mode)) return "could not be opened: it is a device, not a regular file";
  return std::nullopt;
}

int HandleSlot(const Machine& machine, uint16_t handle) {
  // A number past the table reads as a free slot, so callers need one test for both cases and may
  // index the table after it.
  if (handle >= machine.dos.handles.size()) return kFreeHandle;
  return machine.dos.handles[handle];
}

std::optional<uint16_t> FreeHandle(Machine& machine) {
  for (uint16_t handle = kFirstFileHandle; handle < machine.dos.handles.size(); ++handle) {
    if (machine.dos.handles[handle] == kFreeHandle) return handle;
  }
  return std::nullopt;
}

// Takes over the descriptor: it is either stored in the table or closed here when no slot is free,
// so the caller must not close it.
DosResult KeepHandle(Machine& machine, int fd, std::string_view name) {
  const auto handle = FreeHandle(machine);
  if (!handle) {
    close(fd);
    return Fail(machine, "open", name, kDosTooManyOpenFiles);
  }
  machine.dos.handles[*handle] = fd;
  machine.dos.names[*handle] = std::string(name);
  return {0, *handle};
}

// A handle that is open but was not opened for the transfer is "access
// denied" to DOS, where the host says the descriptor is bad.
uint16_t TransferError(int host_errno) {
  return host_errno == EBADF ? kDosAccessDenied : DosErrorFromErrno(host_errno);
}

// No room left on the disk, in the user's quota or below the process's file
// size limit: a short write, as DOS gives where its disk is full.
bool IsNoRoom(int host_errno) {
  static constexpr auto kNoRoomErrnos = std::to_array<int>({ENOSPC, EDQUOT, EFBIG});
  return std::find(kNoRoomErrnos.begin(), kNoRoomErrnos.end(), host_errno) != kNoRoomErrnos.end();
}

// Meant for a handle whose slot is free: below the first file handle it stands for the console,
// above that it is invalid.
int DeviceSlot(uint16_t handle) { return handle < kFirstFileHandle ? kConsoleDevice : kFreeHandle; }
}  // namespace

ResolvedName ResolveDosName(std::string_view dos_name, bool for_create) {
  // The drive letter is dropped and empty parts are skipped, so a rooted name also starts at the
  // current folder: "C:\Fonts\A.FNT" is looked up as Fonts, then A.FNT, below ".".
  if (dos_name.size() >= 2 && dos_name[1] == ':') dos_name.remove_prefix(2);
  std::vector<std::string_view> parts;
  while (!dos_name.empty()) {
    const auto cut = dos_name.find_first_of("\\/");
    const std::string_view part = dos_name.substr(0, cut);
    if (!part.empty()) parts.push_back(part);
    if (cut == std::string_view::npos) break;
    dos_name.remove_prefix(cut + 1);
  }
  if (parts.empty()) return {kDosPathNotFound, {}};
  std::string path = ".";
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    // The dot names are taken as they are; other folders are matched in any case and keep the
    // host's spelling in the path.
    const auto entry = parts[i] == ".." || parts[i] == "." ? std::optional(std::string(parts[i]))
                                                           : FindEntry(path, parts[i]);
    if (!entry || !IsDirectory(path + "/" + *entry)) return {kDosPathNotFound, {}};
    path += "/" + *entry;
  }
  // An existing entry keeps its own spelling, also when creating, so "A.DAT" replaces a file
  // called "a.dat" and does not make a second one beside it.
  if (const auto entry = FindEntry(path, parts.back())) return {0, path + "/" + *entry};
  if (!for_create) {
    return {IsDirectory(path) ? kDosFileNotFound : kDosPathNotFound, path + "/" + std::string(parts.back())};
  }
  // A new file gets its name in capitals: "new.dat" is created as "NEW.DAT".
  std::string upper(parts.back());
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return {0, path + "/" + upper};
}

DosResult DosCreate(Machine& machine, std::string_view dos_name) {
  const ResolvedName resolved = ResolveDosName(dos_name, true);
  if (resolved.error) return Fail(machine, "create", dos_name, resolved.error);
  // An existing entry goes first, so that a link of that name never redirects the write.
  if (IsDirectory(resolved.host_path)) return Fail(machine, "create", dos_name, kDosAccessDenied);
  // ENOENT only means there was nothing to replace.
  if (unlink(resolved.host_path.c_str()) != 0 && errno != ENOENT) {
    return Fail(machine, "create", dos_name, DosErrorFromErrno(errno));
  }
  // Noted before it exists, so that no moment is left for a signal to find it unnoted.
  NoteCreatedFile(resolved.host_path);
  // O_EXCL makes the open fail if something took the name after the unlink, so neither a file nor
  // a link put there is written through.
  const int fd = open(resolved.host_path.c_str(),
                      O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Kept at once, because errno may be changed by a later call.
    const int reason = errno;
    ForgetCreatedFile(resolved.host_path);
    return Fail(machine, "create", dos_name, DosErrorFromErrno(reason));
  }
  return KeepHandle(machine, fd, dos_name);
}

DosResult DosOpen(Machine& machine, std::string_view dos_name, uint8_t access) {
  static constexpr auto kOpenFlags = std::to_array<int>({O_RDONLY, O_WRONLY, O_RDWR});
  static_assert(kOpenFlags.size() == kAccessReadWrite + 1);
  // Only the low three bits choose the access; the sharing bits above them are ignored, so 42h
  // opens for reading and writing. Values 3 to 7 are refused, which keeps the table index in
  // range.
  if ((access & 7) > kAccessReadWrite) return Fail(machine, "open", dos_name, kDosInvalidAccessMode);
  const ResolvedName resolved = ResolveDosName(dos_name, false);
  if (resolved.error) return Fail(machine, "open", dos_name, resolved.error);
  if (auto reason = NotAFile(resolved.host_path)) {
    return Fail(machine, "open", dos_name, kDosAccessDenied, std::move(*reason));
  }
  // Opened without blocking, so that a FIFO put in the file's place since
  // the check above cannot hold the open up either.
  const int fd = open(resolved.host_path.c_str(), kOpenFlags[access & 7] | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Fail(machine, "open", dos_name, DosErrorFromErrno(errno));
  struct stat info {};
  // This looks at the descriptor itself, which can no longer be swapped for something else as the
  // path could since NotAFile.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return Fail(machine, "open", dos_name, kDosAccessDenied, "could not be opened: it is not a regular file");
  }
  return KeepHandle(machine, fd, dos_name);
}

DosResult DosClose(Machine& machine, uint16_t handle) {
  const int fd = HandleSlot(machine, handle);
  if (fd == kFreeHandle) {
    if (DeviceSlot(handle) == kConsoleDevice) return {0, 0};
    return Fail(machine, "close", "", kDosInvalidHandle);
  }
  // The slot is freed before the close, so the handle is gone even when the close fails. The name
  // stays in its slot and can still be reported.
  machine.dos.handles[handle] = kFreeHandle;
  if (close(fd) != 0) return Fail(machine, "close", machine.dos.names[handle], DosErrorFromErrno(errno));
  return {0, 0};
}

DosResult DosRead(Machine& machine, uint16_t handle, FarPointer buffer, uint16_t count) {
  const int fd = HandleSlot(machine, handle);
  if (fd == kFreeHandle) {
    // Reading the console gives zero bytes, which the caller sees as end of file.
    if (DeviceSlot(handle) == kConsoleDevice) return {0, 0};
    return Fail(machine, "read", "", kDosInvalidHandle);
  }
  std::vector<uint8_t> bytes(count);
  std::size_t total = 0;
  // A host read may give less than asked, so it is repeated until the count is reached or the file
  // ends: 100 bytes asked of a 30-byte file give 30 and no error.
  while (total < count) {
    const ssize_t got = read(fd, bytes.data() + total, count - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fail(machine, "read", machine.dos.names[handle], TransferError(errno));
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  // Reached only without an error, so a failed read leaves the machine's memory as it was.
  CopyToMemory(buffer, std::span(bytes.data(), total));
  return {0, static_cast<uint32_t>(total)};
}

DosResult DosWrite(Machine& machine, uint16_t handle, FarPointer buffer, uint16_t count) {
  std::vector<uint8_t> bytes(count);
  CopyFromMemory(buffer, bytes);
  const int fd = HandleSlot(machine, handle);
  if (fd == kFreeHandle) {
    if (DeviceSlot(handle) != kConsoleDevice) return Fail(machine, "write", "", kDosInvalidHandle);
    // The console branch sends each byte to the screen and reports the full count.
    for (uint8_t ch : bytes) TeletypeOutput(machine, ch);
    return {0, count};
  }
  std::size_t total = 0;
  while (total < count) {
    const ssize_t put = write(fd, bytes.data() + total, count - total);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && !IsNoRoom(errno))
      return Fail(machine, "write", machine.dos.names[handle], TransferError(errno));
    // A full disk ends the loop with what was written so far and is not returned as an error.
    if (put <= 0) break;
    total += static_cast<std::size_t>(put);
  }
  // The error field stays 0 and the smaller count tells the caller; WriteBlock turns that into
  // error 101. The failure is recorded here directly because Fail would return a code.
  if (total < count) machine.dos.last_failure = FileFailure{"write", machine.dos.names[handle], kDiskWriteError};
  return {0, static_cast<uint32_t>(total)};
}

DosResult DosSeek(Machine& machine, uint16_t handle, uint8_t method, int32_t offset) {
  static constexpr auto kWhence = std::to_array<int>({SEEK_SET, SEEK_CUR, SEEK_END});
  static_assert(kWhence.size() == 3);
  const int fd = HandleSlot(machine, handle);
  // Console handles have no position, so they fail here, unlike in read and write.
  if (fd == kFreeHandle) return Fail(machine, "seek", "", kDosInvalidHandle);
  if (method > 2) return Fail(machine, "seek", machine.dos.names[handle], kDosInvalidFunction);
  // The offset is signed: method 2 with -10 lands ten bytes before the end. A position before the
  // start makes lseek fail.
  const off_t at = lseek(fd, offset, kWhence[method]);
  if (at < 0) return Fail(machine, "seek", machine.dos.names[handle], DosErrorFromErrno(errno));
  return {0, static_cast<uint32_t>(at)};
}

DosResult DosErase(Machine& machine, std::string_view dos_name) {
  const ResolvedName resolved = ResolveDosName(dos_name, false);
  if (resolved.error) return Fail(machine, "erase", dos_name, resolved.error);
  if (IsDirectory(resolved.host_path)) return Fail(machine, "erase", dos_name, kDosAccessDenied);
  if (unlink(resolved.host_path.c_str()) != 0) {
    return Fail(machine, "erase", dos_name, DosErrorFromErrno(errno));
  }
  // Forgotten only once the file is gone, so after a failed erase an ending signal still removes
  // it.
  ForgetCreatedFile(resolved.host_path);
  return {0, 0};
}
