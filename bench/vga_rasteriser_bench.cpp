/*
 * Times RasteriseFrame on a text frame in mode 3 and on a graphics frame in mode 13h. Each
 * benchmark builds its video state and screen bytes before the timed loop, so only the drawing is
 * measured, into one RgbImage kept across the iterations.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "hosts/display/vga_rasteriser.h"
#include "pc/vga_palettes.h"
#include "program/resources/text_font.h"

namespace {

VideoState MakeVideo(uint8_t mode) {
  VideoState video;
  video.mode = mode;
  LoadModePalette(mode, video);
  video.font = TextFont;
  return video;
}

// Every cell different, a few blinking, as a busy screen looks.
void TextFrame(benchmark::State& state) {
  const VideoState video = MakeVideo(0x03);
  std::vector<uint8_t> text(kTextBytes);
  for (size_t i = 0; i < text.size(); i += 2) {
    text[i] = static_cast<uint8_t>(i / 2);
    // The attribute steps by 7 from 0x1F and wraps in a byte: cell 1 gets 0x26.
    text[i + 1] = static_cast<uint8_t>(i / 2 * 7 + 0x1F);
  }
  RgbImage image;
  const RasterInput input{video, text, {}, false, true};
  for (auto _ : state) {
    RasteriseFrame(input, image);
    benchmark::DoNotOptimize(image.rgb.data());
  }
}
BENCHMARK(TextFrame);

void GraphicsFrame(benchmark::State& state) {
  const VideoState video = MakeVideo(0x13);
  std::vector<uint8_t> pixels(kGraphicsBytes);
  // Column plus row, cut to a byte, so neighbouring pixels differ: column 3 of row 2 holds 5.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % kGraphicsWidth + i / kGraphicsWidth);
  RgbImage image;
  const RasterInput input{video, {}, pixels, true, true};
  for (auto _ : state) {
    RasteriseFrame(input, image);
    benchmark::DoNotOptimize(image.rgb.data());
  }
}
BENCHMARK(GraphicsFrame);

}  // namespace
