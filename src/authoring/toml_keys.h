#pragma once
#include <string>
#include <vector>

#include <toml++/toml.h>

// One warning for each key of issue.toml that pack does not read, naming the
// known key it is nearest to: a misspelt key is otherwise ignored silently.
void WarnUnknownKeys(const toml::table& table, const std::string& file, std::vector<std::string>& warnings);
