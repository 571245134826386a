/*
 * Starts the reader with its fonts, program and failure sentences, and ends with the status
 * RunReader gives.
 */
#include "app/host_factory.h"
#include "app/live_preview.h"
#include "app/reader_run.h"
#include "program/resources/text_font.h"
#include "program/shell/failure_sentences.h"
#include "program/shell/shell.h"

int main(int argc, char** argv) {
  return PassExitStatus(RunReader(
      argc, argv, {{&TextFont, &TextFontUnicode}, [] { OrmNewsMain(); }, ExplainFailure}, LivePreview));
}
