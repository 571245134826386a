#pragma once

// Sets every global of the program back as it stands at the first start,
// before anything of an issue is read. The start-up begins with it, so that
// a run started again on another issue keeps nothing of the one before;
// only the place a preview asks the next start to reopen at
// (ReopenReaderAt) is handed across on purpose, and taken once.
// A global added to the program is added here, and to the test that holds
// this list against the values of a first start.
void ClearProgramState();
