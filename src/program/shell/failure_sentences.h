#pragma once
#include <optional>
#include <string>

#include "pc/program_failure.h"

// One plain sentence for standard error about why the program failed, for
// the launcher to print: after a runtime error, what was wrong with which
// file and how to point the reader at an issue; after a menu the data
// file's index gave a list it cannot show, that the index is damaged and
// how to learn where. Nothing for an end that needs no explaining.
std::optional<std::string> ExplainFailure(const ProgramFailure& failure);
