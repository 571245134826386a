#pragma once
#include <cstdint>

// Shows the article of a section and item until Esc; returns at once for
// one that shows nothing (the subject "Nothing", the gallery, item 0).
void ViewArticle(uint8_t section, uint8_t item);
