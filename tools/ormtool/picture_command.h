#pragma once
#include <iosfwd>
#include <string>

// ormtool's picture conversion, told by the extensions: an indexed 320x200
// PNG to the reader's 64768-byte picture block (.pic), or back. Returns 0,
// or writes what went wrong (naming the file) to `errors` and returns 1.
int RunPicture(const std::string& input, const std::string& output, std::ostream& errors);
