#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/data_file_format.h"

// Whether the reader can show a data file at all: the rules ormtool check
// reports by, and the ones the reader's hosts check a picked or dropped
// file by before they give up the issue being read.

// What the check needs: the unread header and the index the reader reads.
constexpr std::size_t kIssueCheckBytes = kIndexFileOffset + kIndexBytes;
// What is wrong with the first bytes of a file (at least kIssueCheckBytes
// of them where it has that many) that keeps the reader from showing it, in
// words that end a sentence "NAME is not an issue: ..."; nothing when the
// menu can start.
std::optional<std::string> IssueRefusal(std::string_view first_bytes);

// How many of a data file's bytes the reader can reach, by its first bytes
// (at least kIssueCheckBytes of them where it has that many): the index and
// the articles it names, or the format's largest size where they reach
// past it (kReachableDataFileBytes).
std::size_t ReachableBytes(std::string_view first_bytes);

// "NAME is not an issue: ..." (without its full stop) for a file named as
// the person gave it, with its first bytes; nothing when the reader can
// show it.
std::optional<std::string> NotAnIssueSentence(std::string_view name, std::string_view first_bytes);
