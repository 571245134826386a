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

// How many times a test on a real terminal (or tmux, or GNU screen) runs
// each case: ORM_REAL_TERMINAL_RUNS, 3 unless set.
int RealTerminalRuns();

// The reader run headless on `directory` with a key script; its exit status.
int RunHeadless(const std::string& directory, const std::string& script,
                const std::string& dump_file, const std::vector<std::string>& options = {});
