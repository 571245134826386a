#pragma once
#include <array>
#include <string>

#include "glyph.h"

// The glyphs of an 8x16 bitmap face for codes 0-255. Codes the face has no
// glyph for are blank and marked absent.
struct FaceGlyphs {
  GlyphSet glyphs{};
  std::array<bool, kGlyphCount> present{};
};

// Reads a PCF face (gzip-compressed or not) through FreeType.
bool ReadFace(const std::string& path, FaceGlyphs& out, std::string& error);
