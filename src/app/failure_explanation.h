#pragma once
#include <optional>
#include <string>

class Machine;

// One plain sentence about why the program ended with runtime error `code`,
// for standard error. `issue_path` is the issue the person named, when the
// program reads it from a private run folder instead of `directory`;
// `installed_sample` the installed reader's sample issue, which the sentence
// offers in place of the build tree's.
std::string ExplainRuntimeError(const Machine& machine, int code, const std::string& directory,
                                const std::string& issue_path = {}, const std::string& installed_sample = {});

// The sentence for a run the menu refused because the data file's index
// gives it a list it cannot show (the menu's own message is on the screen);
// nothing for any other end.
std::optional<std::string> ExplainMenuRefusal(const Machine& machine, int code,
                                              const std::string& issue_path = {});
