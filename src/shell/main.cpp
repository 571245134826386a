/*
 * Hands the command line, the font, OrmNewsMain and LivePreview to RunReader and returns its
 * status through PassExitStatus.
 */
#include "platform/hosts/host_factory.h"
#include "platform/hosts/reader_run.h"
#include "resources/text_font.h"
#include "shell/live_preview.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  return PassExitStatus(RunReader(argc, argv, {&TextFont, &TextFontUnicode}, [] { OrmNewsMain(); }, LivePreview));
}
