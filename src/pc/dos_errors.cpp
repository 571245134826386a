/*
 * Turns a host errno into a DOS error code by searching a fixed table, in which several host
 * errors share one code. An errno that is not in the table, such as EINVAL, comes out as access
 * denied.
 */
#include "pc/dos_errors.h"

#include <array>
#include <cerrno>

namespace {
struct ErrnoMapping {
  int host_errno;
  uint16_t dos_code;
};

constexpr auto kErrnoMappings = std::to_array<ErrnoMapping>({
    {ENOENT, kDosFileNotFound},
    {ENOTDIR, kDosPathNotFound},
    {ENAMETOOLONG, kDosPathNotFound},
    {EACCES, kDosAccessDenied},
    {EPERM, kDosAccessDenied},
    {EISDIR, kDosAccessDenied},
    {EEXIST, kDosAccessDenied},
    {EMFILE, kDosTooManyOpenFiles},
    {ENFILE, kDosTooManyOpenFiles},
    {EBADF, kDosInvalidHandle},
    {EROFS, kDiskWriteProtected},
    {EIO, kDriveNotReady},
});
}  // namespace

uint16_t DosErrorFromErrno(int host_errno) {
  for (const ErrnoMapping& mapping : kErrnoMappings) {
    if (mapping.host_errno == host_errno) return mapping.dos_code;
  }
  return kDosAccessDenied;
}
