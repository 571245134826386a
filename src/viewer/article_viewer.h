#pragma once
#include <cstdint>

// Shows the article of a section and item until Esc.
void ViewArticle(uint8_t section, uint8_t item);
