#pragma once
#include <ostream>
#include <string>

// ormtool unpack FILE -o DIR: a data file back to issue.toml and UTF-8
// texts. It then packs what it wrote and says whether that gives back the
// same bytes, and if not, why. 1 when nothing could be written.
int RunUnpack(const std::string& data_file, const std::string& directory, bool force, std::ostream& out,
              std::ostream& errors);
