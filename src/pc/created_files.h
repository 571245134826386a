#pragma once
#include <string>

// The files the program has created through DOS and not yet erased (the
// font loader's ORMTEMP files): an ending signal must not leave them in the
// issue's folder. A fixed table, so that a signal handler can use it.
void NoteCreatedFile(const std::string& host_path);
void ForgetCreatedFile(const std::string& host_path);
// Removes every file still noted. Async-signal-safe.
void RemoveCreatedFiles();

// Until the process ends, SIGINT, SIGTERM, SIGHUP and SIGQUIT remove the
// noted files and then end the process as they would have. A signal that
// is ignored, or that a library already handles, is left as it is.
void RemoveCreatedFilesOnEndingSignals();
