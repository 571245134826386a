#pragma once
#include <memory>
#include <string>

#include "pc/host.h"
#include "hosts/host_options.h"
#include "hosts/display/program_font.h"

// The host the options ask for; null with a message when it cannot be had.
std::unique_ptr<Host> MakeHost(const ReaderOptions& options, const ProgramFont& font, std::string& error);

// The process's exit status as main() returns it. Where waits unwind the
// stack (the web build), main's own return is lost, so the status is passed
// on here.
int PassExitStatus(int status);
