#pragma once
#include <string>

class Machine;

// One plain sentence about why the program ended with runtime error `code`,
// for standard error. `issue_path` is the issue the person named, when the
// program reads it from a private run folder instead of `directory`.
std::string ExplainRuntimeError(const Machine& machine, int code, const std::string& directory,
                                const std::string& issue_path = {});
