/*
 * Sets the attribute palette and the DAC together: graphics tables for kGraphicsMode, text tables
 * for other modes.
 */
#include "platform/pc_facts.h"
#include "platform/vga_palettes.h"

void LoadModePalette(uint8_t mode, VideoState& video) {
  if (mode == kGraphicsMode) {
    video.attribute_palette = kGraphicsAttributePalette;
    video.dac = kGraphicsModeDac;
  } else {
    video.attribute_palette = kTextAttributePalette;
    video.dac = kTextModeDac;
  }
}
