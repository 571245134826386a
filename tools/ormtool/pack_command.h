#pragma once
#include <ostream>
#include <string>

#include "authoring/issue_packing.h"

// ormtool pack DIR -o FILE: the sources to its data file. Problems
// and warnings go to `errors`; 1 when nothing was written.
int RunPack(const std::string& directory, const std::string& output, std::ostream& errors,
            const PackOptions& options = {});
