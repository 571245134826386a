#pragma once
#include <cstdint>

#include "program/newsfile/article_loading.h"

// Paints the frame, the header values and body lines 1 to 17; rows past
// the article's last line stay the frame's blank text area.
void DrawArticleScreen(const Article& article);
// Rewrites the 17 rows of the text window from TopLine, each filled out to
// 63 columns; rows past the last line are blank.
void RedrawTextWindow(const Article& article, int16_t TopLine);
