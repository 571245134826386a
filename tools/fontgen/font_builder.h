#pragma once
#include <string>

#include "face_reader.h"
#include "glyph.h"
#include "glyph_art.h"

struct Font {
  GlyphSet glyphs{};
  UnicodeMap unicode{};
};

// The adapter's built-in font: the face as it is, with the hand-drawn glyphs
// over it, shown in Unicode as code page 437.
bool BuildAdapterFont(const FaceGlyphs& face, const GlyphArt& art, Font& out, std::string& error);

// The program's own font: the face and the hand-drawn glyphs, then the box
// drawing, block and spinner characters drawn by rule. The art may not draw
// what the rules draw, so each shape has one source.
bool BuildTextFont(const FaceGlyphs& face, const GlyphArt& art, Font& out, std::string& error);
