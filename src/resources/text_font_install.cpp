/*
 * Hands the font to the adapter through a child program, which needs both files on disk before it
 * starts.
 */
#include "resources/text_font_install.h"

#include <span>
#include <string_view>

#include "platform/dos_calls.h"
#include "platform/program_exit.h"
#include "platform/runtime_vectors.h"
#include "resources/font_loader_image.h"
#include "resources/text_font.h"

namespace {
void EraseTemporaryFile(std::string_view name) {
  // A failed delete ends the program with the DOS error as its runtime error code.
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
