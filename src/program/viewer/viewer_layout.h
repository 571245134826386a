#pragma once
#include <cstdint>

// Where the viewer's parts stand on the article frame; colours as
// foreground and background.
constexpr uint8_t kHeaderColumn = 19;
constexpr uint8_t kTitleRow = 3, kSubjectRow = 4, kAuthorRow = 5;
constexpr uint8_t kTextLeft = 9, kTextRight = 72;
constexpr uint8_t kTextTop = 7, kTextBottom = 23;
constexpr int16_t kWindowRows = 17;
constexpr int16_t kPageStep = 16;  // one line of the old page stays in view
constexpr uint8_t kTextLineWidth = 63;
constexpr uint8_t kHeaderFore = 15, kHeaderBack = 0;
constexpr uint8_t kTextFore = 7, kTextBack = 0;
