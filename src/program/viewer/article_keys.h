#pragma once
#include <cstdint>

#include "program/newsfile/article_loading.h"

// Acts on one key of the viewer: Up and Down scroll a line through the
// console's text window, PgUp and PgDn a page, Home and End to the ends;
// each only when the window can move that way. Any other key, Esc and the
// mouse codes among them, only waits 20 milliseconds.
void ActOnViewerKey(uint8_t key, const Article& article, int16_t& TopLine);
