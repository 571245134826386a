#pragma once

// The statuses the reader ends with besides the program's own exit code
// (0 after the slogan, a runtime error's number, 124 when a key script is
// used up). docs/style.md says which step gives which.
inline constexpr int kUsageStatus = 64;            // a bad option or key script
inline constexpr int kHostUnavailableStatus = 64;  // the host asked for cannot start here
inline constexpr int kNoInputStatus = 66;          // an issue, script or folder that cannot be had
inline constexpr int kInternalErrorStatus = 70;    // a fault of the reader itself
inline constexpr int kOutputErrorStatus = 74;      // the dump or the final screen was lost
