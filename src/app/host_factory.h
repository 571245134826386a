#pragma once
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "pc/host.h"
#include "hosts/host_options.h"
#include "hosts/display/program_font.h"

// The host the options ask for; null with a message when it cannot be had.
std::unique_ptr<Host> MakeHost(const ReaderOptions& options, const ProgramFont& font, std::string& error);

// --host=web where this build of the reader draws in no page of its own:
// opens the page in the desktop's browser, or says where it is; the status
// to end with. None where the build runs in the page itself, or for another
// host.
std::optional<int> OpenPageElsewhere(const ReaderOptions& options, std::ostream& out, std::ostream& err);

// The process's exit status as main() returns it. Where waits unwind the
// stack (the web build), main's own return is lost, so the status is passed
// on here.
int PassExitStatus(int status);
