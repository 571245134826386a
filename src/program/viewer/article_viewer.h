#pragma once
#include <cstdint>

#include "program/newsfile/article_loading.h"

// The one article record of the run: each call loads into it, and lines
// past the new LineCount keep what they held, which nothing shows.
extern Article ShownArticle;

// Shows the article of a section and item until Esc, from `top_line` on
// (held within the article); returns at once for one that shows nothing
// (the subject "Nothing", the gallery, item 0).
void ViewArticle(uint8_t section, uint8_t item, int16_t top_line = 1);

// The top line of the article on the screen, 0 while none is: the preview
// reopens a changed issue there.
extern int16_t ViewerTopLine;
