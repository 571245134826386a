#pragma once
#include <memory>
#include <string>

#include "platform/host.h"
#include "platform/hosts/options.h"
#include "platform/hosts/program_font.h"

// The host the options ask for; null with a message when it cannot be had.
std::unique_ptr<Host> MakeHost(const ReaderOptions& options, const ProgramFont& font, std::string& error);
