#include "viewer/article_viewer.h"

// Stand-in until the article viewer lands: returns at once.
void ViewArticle(uint8_t, uint8_t) {}
