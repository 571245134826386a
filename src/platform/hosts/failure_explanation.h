#pragma once
#include <string>

class Machine;

// One plain sentence about why the program ended with runtime error `code`,
// for standard error.
std::string ExplainRuntimeError(const Machine& machine, int code, const std::string& directory);
