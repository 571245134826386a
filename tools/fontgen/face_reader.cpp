/*
 * Reads an 8x16 bitmap font through FreeType into fixed cells, one for each code the face's first
 * character map knows. ReadFace checks the face's size and selects its map before rendering
 * anything, then hands each rendered glyph to CopyBitmap, which places it in the cell. Failures
 * are reported by a false return and a message in error.
 */
#include "face_reader.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <type_traits>

namespace {

struct LibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser>;
using FaceHandle = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

bool CopyBitmap(const FT_GlyphSlot slot, int ascent_px, Glyph& glyph) {
  const FT_Bitmap& bitmap = slot->bitmap;
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    // Pitch is signed, so y is widened to a signed type first; an unsigned product would wrap for
    // a negative pitch.
    const unsigned char* line = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
    for (unsigned x = 0; x < bitmap.width; ++x) {
      // Pixels are packed eight to a byte, leftmost in the highest bit: x = 9 is bit 6 of byte 1.
      if (!((line[x / 8] >> (7 - x % 8)) & 1)) continue;
      const int column = slot->bitmap_left + static_cast<int>(x);
      // bitmap_top is measured up from the baseline and cell rows down from the top: with an
      // ascent of 12 and a top of 10, the bitmap starts in row 2.
      const int row = ascent_px - slot->bitmap_top + static_cast<int>(y);
      // Tested for set pixels alone, so blank margins may reach outside the cell.
      if (column < 0 || column >= kGlyphWidth || row < 0 || row >= kGlyphHeight) return false;
      SetPixel(glyph, column, row);
    }
  }
  return true;
}

}  // namespace

bool ReadFace(const std::string& path, FaceGlyphs& out, std::string& error) {
  FT_Library raw_library = nullptr;
  if (FT_Init_FreeType(&raw_library) != 0) {
    error = "FreeType could not be initialised";
    return false;
  }
  LibraryHandle library(raw_library);
  FT_Face raw_face = nullptr;
  if (FT_New_Face(library.get(), path.c_str(), 0, &raw_face) != 0) {
    error = path + ": not a font FreeType can read";
    return false;
  }
  // Declared after library so that it is released first; FT_Done_FreeType also frees the library's
  // remaining faces.
  FaceHandle face(raw_face);
  if (face->num_fixed_sizes < 1 || face->available_sizes[0].width != kGlyphWidth ||
      face->available_sizes[0].height != kGlyphHeight) {
    error = path + ": not an 8x16 bitmap face";
    return false;
  }
  // PCF faces carry one charmap that FreeType leaves unselected; without it
  // every code maps to no glyph.
  if (face->num_charmaps < 1 || FT_Set_Charmap(face.get(), face->charmaps[0]) != 0 ||
      FT_Select_Size(face.get(), 0) != 0) {
    error = path + ": the face's character map cannot be selected";
    return false;
  }
  // The ascender is in 64ths of a pixel: 768 becomes 12.
  const int ascent_px = static_cast<int>(face->size->metrics.ascender >> 6);
  out = FaceGlyphs{};
  for (int code = 0; code < kGlyphCount; ++code) {
    const FT_UInt index = FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(code));
    // Index 0 means the map has no glyph for this code, which is no error.
    if (index == 0) continue;
    // CopyBitmap reads single bits, so any pixel format but one-bit mono is refused here.
    if (FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0 ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
      error = path + ": glyph of code " + std::to_string(code) + " cannot be rendered";
      return false;
    }
    if (!CopyBitmap(face->glyph, ascent_px, out.glyphs[code])) {
      error = path + ": glyph of code " + std::to_string(code) + " does not fit an 8x16 cell";
      return false;
    }
    out.present[code] = true;
  }
  return true;
}
