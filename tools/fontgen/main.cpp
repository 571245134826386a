// Builds the C++ source of one of the two 8x16 fonts from a bitmap face and
// the hand-drawn glyphs:
//   ormfontgen adapter|text FACE ART OUTPUT.cpp
#include <cstdio>
#include <string>

#include "face_reader.h"
#include "formats/output_file.h"
#include "font_builder.h"
#include "glyph_art.h"
#include "source_writer.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "ormfontgen: %s\n", message.c_str());
  return 1;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Fail("usage: ormfontgen adapter|text FACE ART OUTPUT.cpp");
  const std::string kind = argv[1];
  const std::string face_path = argv[2];
  const std::string art_path = argv[3];
  const std::string output_path = argv[4];
  if (kind != "adapter" && kind != "text") return Fail("the font is \"adapter\" or \"text\", not \"" + kind + "\"");

  std::string error;
  FaceGlyphs face;
  if (!ReadFace(face_path, face, error)) return Fail(error);
  GlyphArt art;
  if (!ReadGlyphArt(art_path, art, error)) return Fail(error);

  Font font;
  SourceNames names;
  names.origin = "From " + BaseName(face_path) + " and " + BaseName(art_path) + ".";
  if (kind == "adapter") {
    if (!BuildAdapterFont(face, art, font, error)) return Fail(error);
    names.header = "pc/adapter_font.h";
    names.glyphs_name = "kAdapterFont";
    names.unicode_name = "kAdapterFontUnicode";
  } else {
    if (!BuildTextFont(face, art, font, error)) return Fail(error);
    names.header = "program/resources/text_font.h";
    names.glyphs_name = "TextFont";
    names.unicode_name = "TextFontUnicode";
  }
  // Replaced whole, so a failed run never leaves a half-written source that
  // looks up to date.
  if (!formats::WriteOutputFile(output_path, FontSource(font, names), error)) return Fail(error);
  return 0;
}
