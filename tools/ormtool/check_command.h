#pragma once
#include <ostream>
#include <string>

#include "authoring/issue_packing.h"

// ormtool check FILE: what the reader would cut, skip or refuse in a data
// file, one line each with its file offset; given an issue folder, what pack
// would refuse or warn of, writing nothing. 0 when there is nothing to
// report but warnings (unless strict), 1 when there is, 2 when the file
// cannot be read.
int RunCheck(const std::string& path, std::ostream& out, std::ostream& errors, const PackOptions& options = {});
