#pragma once
#include <array>
#include <cstdint>

#include "formats/data_file_format.h"
#include "pc/bounded_string.h"
#include "pc/memory_map.h"

// What the reader holds of the issue while it runs; index.cpp owns them.

// Raw, still scrambled bytes: the index at start-up, then one article at a
// time, each taken by one DOS read.
extern std::array<uint8_t, kArticleBufferBytes> ArticleBuffer;
static_assert(kArticleBufferBytes <= kDataBuffer.bytes);

extern uint16_t SectionCount;
extern OneBasedArray<OneBasedArray<uint32_t, kIndexItems>, kIndexSections> ArticleOffset;
extern OneBasedArray<OneBasedArray<int16_t, kIndexItems>, kIndexSections> ArticleLength;
