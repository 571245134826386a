#include "program/newsfile/index.h"

#include <span>
#include <string>

#include "program/newsfile/issue_tables.h"
#include "pc/console.h"
#include "pc/dos_calls.h"

std::array<uint8_t, kArticleBufferBytes> ArticleBuffer;
uint16_t SectionCount = 0;
OneBasedArray<OneBasedArray<uint32_t, kIndexItems>, kIndexSections> ArticleOffset;
OneBasedArray<OneBasedArray<int16_t, kIndexItems>, kIndexSections> ArticleLength;
MenuDefinition TheMenuDefinition;

namespace {
// The index read position, counted from 1, and how many index bytes the
// file really gave: the parse never looks past them.
std::size_t IndexPosition = 1;
std::size_t IndexBytesRead = 0;

// The next index byte, unscrambled; past the bytes read it gives 0.
uint8_t NextIndexByte() {
  if (IndexPosition > IndexBytesRead) {
    ++IndexPosition;
    return 0;
  }
  const uint8_t byte = ArticleBuffer[IndexPosition - 1] ^ ScrambleMask;
  ++IndexPosition;
  return byte;
}

std::size_t IndexBytesLeft() {
  return IndexPosition > IndexBytesRead ? 0 : IndexBytesRead - IndexPosition + 1;
}

BoundedString<kNameFieldBytes> ReadName() {
  BoundedString<kNameFieldBytes> name;
  for (std::size_t i = 0; i < kNameFieldBytes; ++i) {
    const uint8_t c = NextIndexByte();
    if (c != 0) name.Append(static_cast<char>(c));
  }
  return name;
}

uint16_t ReadBigEndianWord() {
  const uint16_t high = NextIndexByte();
  return static_cast<uint16_t>(high * 256 + NextIndexByte());
}

// Reads the section records. A file past the tables' limits keeps what
// fits: sections past 10 and names past 59 end the parse, items past 20 of
// a section are stepped over, and a record cut short by the end of the
// bytes read ends it too.
void ParseSections() {
  std::size_t line = 1;
  for (std::size_t section = 1; section <= SectionCount; ++section) {
    if (section > kIndexSections || line >= kMenuDefinitionLines) break;
    if (IndexBytesLeft() < kSectionHeaderBytes) break;
    TheMenuDefinition[line++] = MenuLine(ReadName().View());
    const auto items = static_cast<int16_t>(ReadBigEndianWord());
    for (int item = 1; item <= items; ++item) {
      if (IndexBytesLeft() < kItemRecordBytes) {
        TheMenuDefinition[line] = MenuLine("\\\\");
        return;
      }
      const uint32_t b1 = NextIndexByte(), b2 = NextIndexByte(), b3 = NextIndexByte();
      const auto length = static_cast<int16_t>(ReadBigEndianWord());
      const auto name = ReadName();
      if (item > static_cast<int>(kIndexItems) || line >= kMenuDefinitionLines) continue;
      ArticleOffset[section][item] = b1 * 65536 + b2 * 256 + b3;
      ArticleLength[section][item] = length;
      TheMenuDefinition[line++] = MenuLine(name.View());
    }
  }
  TheMenuDefinition[line] = MenuLine("\\\\");
}
}  // namespace

void LoadIndex() {
  const uint16_t count_read =
      ReadFileBlock(kDataFileName, kIndexFileOffset, std::span(ArticleBuffer).first(kIndexBytes));
  IndexPosition = 1;
  IndexBytesRead = count_read;
  SectionCount = NextIndexByte();
  ConsoleWriteLine(std::to_string(SectionCount));
  ParseSections();
}
