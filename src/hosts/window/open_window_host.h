#pragma once
#include <memory>
#include <string>

#include "pc/host.h"
#include "hosts/host_options.h"
#include "hosts/display/program_font.h"

// The window host with its desktop window. When asked for it by name, any
// display SDL can open will do and a failure says why; as the automatic
// choice only a desktop's, and null without a message when there is none.
std::unique_ptr<Host> OpenWindowHost(const ReaderOptions& options, const ProgramFont& font, std::string& error);
std::unique_ptr<Host> OpenWindowHostOnDesktop(const ReaderOptions& options, const ProgramFont& font);
