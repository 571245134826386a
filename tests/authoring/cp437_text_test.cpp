// UTF-8 sources to the reader's code page 437 bytes: one fault, and one
// column, for each character the reader cannot show.
#include "authoring/cp437_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct ConversionCase {
  const char* what;
  std::string utf8;
  std::string bytes;
  // Columns count characters from 1, not bytes: the euro sign after a tab is in column 2, and the
  // two stray bytes 80 80 share column 1.
  std::vector<std::size_t> fault_columns;
};

TEST(Utf8ToCp437, MarksEachFaultOnceInItsColumn) {
  // The text around \xFF and \xC3 is joined from two strings because a hexadecimal escape takes in
  // every hexadecimal digit that follows, so a b or an a straight after it would become part of
  // the escape.
  const std::vector<ConversionCase> cases = {
      {"plain text", "Caf\u00E9", "Caf\x82", {}},
      {"the no-break space is code 255", "a\u00A0b", std::string("a\xFF") + "b", {}},
      {"a bad lead byte and its continuation bytes", "a\xE2\x82z", "a?z", {2}},
      {"a bad lead byte before a plain one", std::string("\xC3") + "a", "?a", {1}},
      {"a lone continuation byte", "\x80\x80x", "?x", {1}},
      {"a tab and a character without a form", "\t\u20AC.", "??.", {1, 2}},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Cp437Conversion converted = Utf8ToCp437(c.utf8);
    EXPECT_EQ(converted.bytes, c.bytes);
    std::vector<std::size_t> columns;
    // Only the columns are compared here; the kind of each fault is not.
    for (const CharacterFault& fault : converted.faults) columns.push_back(fault.column);
    EXPECT_EQ(columns, c.fault_columns);
  }
}
}  // namespace
