#pragma once
#include <cstdint>

#include "pc/call_site.h"

// How a run ended, carried by the exception that unwinds to main().
enum class EndReason : uint8_t { Exit, RuntimeError, InputExhausted, WindowClosed, TerminalHungUp };

struct ProgramExit {
  int code = 0;
  EndReason reason = EndReason::Exit;
};

// Ends the program with an exit code and no message.
[[noreturn]] void HaltProgram(uint8_t code);

// Ends the program with "Runtime error NNN at SSSS:OOOO." on the DOS console.
// The location names the call site: a number for the source file and the line.
[[noreturn]] void RuntimeErrorExit(uint16_t code,
                                   CallSite where = CallSite::Current());
