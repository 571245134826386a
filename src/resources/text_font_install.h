#pragma once

// Writes the font loader and the font to two temporary files, runs the
// loader on the font and deletes both. Called in text mode 03h.
void InstallTextFont();
