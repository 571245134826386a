#pragma once
#include "platform/machine.h"

// Function 00h: waits for a key and takes it from the buffer.
KeyPair ReadKeyWaiting(Machine& machine);
// Function 01h: the next key without taking it, if one waits.
std::optional<KeyPair> PeekKey(Machine& machine);
