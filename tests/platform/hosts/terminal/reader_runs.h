#pragma once
#include <string>
#include <vector>

// End-to-end runs of the reader on a test issue of our own.

// Writes the sources of a small issue into `directory`/source and packs it
// into `directory`/NEWS0009.ORM: a long article to scroll, and an article
// and an item name full of the bytes a terminal would act on.
void PackTestIssue(const std::string& directory);

// The reader run with these arguments, standard input and output on
// /dev/null; its exit status.
int RunReaderOffTerminal(const std::vector<std::string>& arguments);

// The reader run headless on `directory` with a key script; its exit status.
int RunHeadless(const std::string& directory, const std::string& script,
                const std::string& dump_file, const std::vector<std::string>& options = {});
