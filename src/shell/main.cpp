#include "platform/hosts/dump.h"
#include "platform/hosts/reader_run.h"
#include "resources/text_font.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  RememberProgramFont(TextFont);
  RememberProgramFontUnicode(TextFontUnicode);
  return RunReader(argc, argv, [] { OrmNewsMain(); });
}
