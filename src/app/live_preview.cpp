/*
 * Fills the preview's table of hooks with plain functions: one packs a source folder into issue
 * bytes or errors, the others read the reader's place and reopen it there, converting between the
 * two place types.
 */
#include "app/live_preview.h"

#include "authoring/issue_packing.h"
#include "program/shell/shell.h"

namespace {
PackedSources PackSources(const std::string& folder) {
  PackedIssue packed = PackIssueFolder(folder, PackOptions{});
  return {std::move(packed.bytes), std::move(packed.errors)};
}

PreviewPlace Where() {
  const ProgramPlace place = CurrentReaderPlace();
  return {place.Section, place.Item, place.TopLine};
}

void ReopenAt(const PreviewPlace& place) { ReopenReaderAt({place.section, place.item, place.top_line}); }

constexpr PreviewHooks kHooks{PackSources, Where, ReopenAt};
}  // namespace

const PreviewHooks* const LivePreview = &kHooks;
