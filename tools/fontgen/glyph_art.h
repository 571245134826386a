#pragma once
#include <istream>
#include <map>
#include <string>

#include "glyph.h"

// Hand-drawn glyphs in a diffable text form. Each glyph is a header line
// "code N" (N decimal, anything after it is a name for the reader) followed
// by 16 rows of 8 characters, '#' for a set pixel and '.' for a clear one.
// Lines that start with ';' and blank lines between glyphs are ignored.
using GlyphArt = std::map<int, Glyph>;

bool ParseGlyphArt(std::istream& in, const std::string& name, GlyphArt& out, std::string& error);
bool ReadGlyphArt(const std::string& path, GlyphArt& out, std::string& error);
