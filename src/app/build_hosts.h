#pragma once
#include <memory>
#include <string>

#include "hosts/display/program_font.h"
#include "hosts/host_options.h"
#include "pc/host.h"

// The hosts this build of the reader can open, for MakeHost to choose
// among: the native build's (native_hosts.cpp) or the web build's
// (web_hosts.cpp). Each gives null with the sentence when it cannot open
// its host here.
std::unique_ptr<Host> OpenWindow(const ReaderOptions& options, const ProgramFont& font, std::string& error);
std::unique_ptr<Host> OpenTerminal(const ReaderOptions& options, const ProgramFont& font, std::string& error);
std::unique_ptr<Host> OpenPage(const ReaderOptions& options, const ProgramFont& font, std::string& error);
// The host `--host=auto` means where the reader runs.
std::unique_ptr<Host> OpenAutomatic(const ReaderOptions& options, const ProgramFont& font, std::string& error);
