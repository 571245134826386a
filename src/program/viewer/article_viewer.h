#pragma once
#include <cstdint>

#include "program/newsfile/article_loading.h"

// The one article record of the run: each call loads into it, and lines
// past the new LineCount keep what they held, which nothing shows.
extern Article ShownArticle;

// Shows the article of a section and item until Esc; returns at once for
// one that shows nothing (the subject "Nothing", the gallery, item 0).
void ViewArticle(uint8_t section, uint8_t item);
