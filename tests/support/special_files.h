#pragma once
#include <future>
#include <string>

// Special files made in a test's own folder, never the system's: a FIFO,
// and copies of the memory devices (null 1,3; zero 1,5; full 1,7), which
// only a privileged user may make. MakeDevice returns false when it may not.
void MakeFifo(const std::string& path);
bool MakeDevice(const std::string& path, unsigned major, unsigned minor);
constexpr unsigned kMemoryMajor = 1, kNullMinor = 3, kZeroMinor = 5, kFullMinor = 7;

// Everything a FIFO receives until its writer closes it, read on a thread of
// its own so that the writer's open does not wait for ever.
std::future<std::string> ReadFifoUntilClosed(const std::string& path);

// What kind of entry is at a path, without following a link: "regular",
// "fifo", "char", "dir", "link", "none", ...
std::string EntryKind(const std::string& path);
