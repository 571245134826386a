#include "platform/vga_palettes.h"

void LoadModePalette(uint8_t mode, VideoState& video) {
  if (mode == 0x13) {
    video.attribute_palette = kGraphicsAttributePalette;
    video.dac = kGraphicsModeDac;
  } else {
    video.attribute_palette = kTextAttributePalette;
    video.dac = kTextModeDac;
  }
}
