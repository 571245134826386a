#pragma once

class Machine;

// Points the vectors the program's runtime takes over for its life at the
// runtime, keeping the system's own.
void TakeRuntimeVectors(Machine& machine);
// Exchanges the runtime's vectors with the ones the system had at start, so
// that a child program runs under the system's own handlers.
void SwapInterruptVectors();
