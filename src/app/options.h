#pragma once
#include <string>

#include "hosts/host_options.h"

// The reader's command line, read into the options the hosts take.
struct OptionsParse {
  ReaderOptions options;
  std::string error;  // names the bad option; empty when all is well
};
OptionsParse ParseReaderOptions(int argc, const char* const* argv);

extern const char* const kReaderUsage;
