#pragma once
#include <ostream>
#include <string>

// ormtool pack DIR -o FILE: the sources to its data file.
int RunPack(const std::string& directory, const std::string& output, std::ostream& errors);
