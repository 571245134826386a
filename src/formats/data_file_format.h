#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The data file, as the reader reads it and ormtool writes it: 80
// unread bytes, the index, then the articles, all bytes of the index and the
// articles exclusive-or ScrambleMask.
constexpr std::string_view kDataFileName = "NEWS0009.ORM";
constexpr uint8_t ScrambleMask = 0x5A;
constexpr uint32_t kIndexFileOffset = 80;
constexpr std::size_t kIndexBytes = 4096;
constexpr std::size_t kArticleBufferBytes = 32768;
constexpr std::size_t kIndexSections = 10;
constexpr std::size_t kIndexItems = 20;
constexpr std::size_t kNameFieldBytes = 40;
constexpr std::size_t kItemRecordBytes = 45;
constexpr std::size_t kSectionHeaderBytes = 42;
