#pragma once
#include <string_view>

// The two files it writes for a moment into the current folder.
constexpr std::string_view kLoaderFileName = "ORMTEMP0.COM";
constexpr std::string_view kFontFileName = "ORMTEMP1.COM";

// Writes the font loader and the font to two temporary files, runs the
// loader on the font and deletes both. Called in text mode 03h.
void InstallTextFont();
