#include "platform/hosts/reader_run.h"
#include "resources/text_font.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  return RunReader(argc, argv, {&TextFont, &TextFontUnicode}, [] { OrmNewsMain(); });
}
