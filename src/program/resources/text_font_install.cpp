/*
 * Hands the font to the adapter through a child program, so both files must be written before it
 * runs and are erased after it returns.
 */
#include "program/resources/text_font_install.h"

#include <span>
#include <string_view>

#include "pc/dos_calls.h"
#include "pc/program_exit.h"
#include "pc/runtime_vectors.h"
#include "program/resources/font_loader_image.h"
#include "program/resources/text_font.h"

namespace {
void EraseTemporaryFile(std::string_view name) {
  // A failed erase ends the program with that error code.
  const uint16_t error = EraseFile(name);
  if (error != 0) RuntimeErrorExit(error);
}
}  // namespace

void InstallTextFont() {
  WriteNewFile(kLoaderFileName, FontLoaderImage);
  WriteNewFile(kFontFileName, TextFont);
  SwapInterruptVectors();
  RunChildProgram(kLoaderFileName, kFontFileName);
  SwapInterruptVectors();
  EraseTemporaryFile(kLoaderFileName);
  EraseTemporaryFile(kFontFileName);
}
