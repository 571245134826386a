// The data file's index and articles as the reader reads them, compared
// with ormtool's own reader of the same bytes.
#include <algorithm>
#include <string_view>

#include "fuzz_support.h"
#include "program/newsfile/article_loading.h"
#include "formats/data_file_format.h"
#include "program/newsfile/index.h"
#include "program/newsfile/issue_tables.h"
#include "formats/data_file_reader.h"
#include "hosts/scripted/key_script.h"
#include "hosts/scripted/scripted_host.h"
#include "pc/program_exit.h"

namespace {
// Marks an ArticleOffset slot that LoadIndex left alone; a stored offset of this same value would
// be passed over too.
constexpr uint32_t kUnset = 0xFFFFFFFF;

// The record ormtool reads for a section and item the reader kept, if any.
const IndexItem* ToolItem(const DataFileIndex& index, std::size_t section, std::size_t item) {
  // Sections and items count from 1 here and from 0 in ormtool's vectors, so 1/1 is
  // sections[0].items[0]. Callers must not pass 0, which would wrap the subtraction.
  if (section > index.sections.size()) return nullptr;
  const IndexSection& record = index.sections[section - 1];
  return item <= record.items.size() ? &record.items[item - 1] : nullptr;
}

void CompareArticle(std::string_view file, uint8_t section, uint8_t item, const IndexItem& tool) {
  Article article;
  LoadArticle(section, item, article);
  if (section == kGallerySection) return;  // the picture comes first; the bytes are read all the same
  const std::string expected = ArticleBytesOf(file, tool, kArticleBufferBytes);
  for (std::size_t k = 0; k < expected.size(); ++k) {
    // The buffer holds the article still scrambled, so the mask is taken off each byte before it
    // is compared with ormtool's plain one.
    if ((ArticleBuffer[k] ^ ScrambleMask) != static_cast<uint8_t>(expected[k])) {
      FuzzFailure("article " + std::to_string(section) + "/" + std::to_string(item) + " differs at byte " +
                  std::to_string(k));
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  WriteFuzzFile(std::string(kDataFileName), data, size);
  // The gallery's articles show their picture and wait for a key first.
  static const std::vector<ScriptStep> keys = [] {
    std::string script;
    // One Enter for each slot the index can have, so that the script has a key for every picture
    // the walk below may show.
    for (std::size_t n = 0; n < kIndexSections * kIndexItems; ++n) script += "Enter ";
    return ParseKeyScript(script, false).steps;
  }();
  HeadlessHost inner(false);
  ScriptedHost host(inner, ScriptedRun{keys});
  Machine machine(host);
  MachineBinding binding(machine);
  for (std::size_t s = 1; s <= kIndexSections; ++s) {
    // Set before LoadIndex, so that whatever differs from the marker afterwards is an item the
    // reader kept.
    for (std::size_t k = 1; k <= kIndexItems; ++k) ArticleOffset[s][k] = kUnset;
  }
  try {
    LoadIndex();
  } catch (const ProgramExit&) {
    // The reader may end the program over a bad index; that is an accepted outcome, with nothing
    // left to compare.
    return 0;
  }
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  // A file of at most kIndexFileOffset bytes ends before the index's first byte.
  if (size <= kIndexFileOffset) {
    if (SectionCount != 0) FuzzFailure("sections from a file without an index");
    return 0;
  }
  const DataFileIndex index = ReadDataFileIndex(file, kIndexBytes);
  if (SectionCount != index.section_count) FuzzFailure("the section counts differ");
  for (std::size_t s = 1; s <= kIndexSections; ++s) {
    for (std::size_t k = 1; k <= kIndexItems; ++k) {
      // The comparison runs one way: an item ormtool reads but the reader dropped is not reported.
      if (ArticleOffset[s][k] == kUnset) continue;
      const IndexItem* tool = ToolItem(index, s, k);
      // FuzzFailure does not return, so the record can be used without a further test below.
      if (tool == nullptr) FuzzFailure("the reader keeps an item ormtool does not read");
      if (tool->offset != ArticleOffset[s][k] || tool->length != ArticleLength[s][k]) {
        FuzzFailure("offset or length of item " + std::to_string(s) + "/" + std::to_string(k) + " differ");
      }
      try {
        // A program exit while loading ends this article only, and the walk goes on with the next
        // item.
        CompareArticle(file, static_cast<uint8_t>(s), static_cast<uint8_t>(k), *tool);
      } catch (const ProgramExit&) {
      }
    }
  }
  return 0;
}
