#include "hosts/terminal/picture_images.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "hosts/display/png_writer.h"
#include "hosts/terminal/screen_painter.h"
#include "hosts/terminal/terminal_sequences.h"

namespace {
constexpr std::size_t kMaximumColours = 256;
// Kitty takes a picture's data in pieces of at most this many characters.
constexpr std::size_t kKittyChunkChars = 4096;
constexpr int kSixelBand = 6;
constexpr char kSixelEmpty = '?';  // six pixels, none of them set
// A run this long is shorter as a repeat (!count character).
constexpr int kShortestSixelRepeat = 4;

std::string Base64(std::string_view bytes) {
  constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t left = bytes.size() - at;
    uint32_t group = static_cast<uint8_t>(bytes[at]) << 16;
    if (left > 1) group |= static_cast<uint8_t>(bytes[at + 1]) << 8;
    if (left > 2) group |= static_cast<uint8_t>(bytes[at + 2]);
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    out += left > 2 ? kDigits[group & 63] : '=';
  }
  return out;
}

std::string PngOf(const IndexedPicture& picture) {
  return IndexedPngBytes(picture.width, picture.height, picture.indexes, picture.palette_rgb);
}

void AppendSixelRun(std::string& out, char sixel, int count) {
  if (count >= kShortestSixelRepeat) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// One colour's line of a band: the run-length coded sixels of its pixels,
// without the empty ones at the end.
void AppendSixelLine(std::string& out, const std::vector<uint8_t>& bits) {
  std::size_t end = bits.size();
  while (end > 0 && bits[end - 1] == 0) --end;
  for (std::size_t x = 0; x < end;) {
    std::size_t run = x + 1;
    while (run < end && bits[run] == bits[x]) ++run;
    AppendSixelRun(out, static_cast<char>(kSixelEmpty + bits[x]), static_cast<int>(run - x));
    x = run;
  }
}
}  // namespace

std::optional<IndexedPicture> IndexedFromFrame(const RgbImage& frame) {
  const bool doubled = frame.width == kGraphicsFrameWidth && frame.height == kGraphicsFrameHeight;
  const int step = doubled ? 2 : 1;
  IndexedPicture picture;
  picture.width = frame.width / step;
  picture.height = frame.height / step;
  if (picture.width <= 0 || picture.height <= 0 ||
      frame.rgb.size() < static_cast<std::size_t>(frame.width) * frame.height * 3) {
    return std::nullopt;
  }
  picture.indexes.reserve(static_cast<std::size_t>(picture.width) * picture.height);
  std::unordered_map<uint32_t, uint8_t> index_of;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* pixel =
          &frame.rgb[(static_cast<std::size_t>(y * step) * frame.width + x * step) * 3];
      const uint32_t colour = (pixel[0] << 16) | (pixel[1] << 8) | pixel[2];
      auto found = index_of.find(colour);
      if (found == index_of.end()) {
        if (index_of.size() == kMaximumColours) return std::nullopt;
        found = index_of.emplace(colour, static_cast<uint8_t>(index_of.size())).first;
        picture.palette_rgb.insert(picture.palette_rgb.end(), pixel, pixel + 3);
      }
      picture.indexes.push_back(found->second);
    }
  }
  return picture;
}

std::string KittyImage(const IndexedPicture& picture, const PictureArea& area) {
  const std::string data = Base64(PngOf(picture));
  if (data.empty()) return {};
  // PNG (f=100), shown at once over columns x rows cells, the cursor left
  // where it is (C=1), no answers (q=2).
  std::string out = "\x1b_Ga=T,f=100,q=2,C=1,c=" + std::to_string(area.columns) +
                    ",r=" + std::to_string(area.rows) + ",";
  for (std::size_t at = 0; at < data.size(); at += kKittyChunkChars) {
    if (at > 0) out += "\x1b_G";
    out += at + kKittyChunkChars < data.size() ? "m=1;" : "m=0;";
    out += std::string_view(data).substr(at, kKittyChunkChars);
    out += sequence::kStringTerminator;
  }
  return out;
}

std::string Iterm2Image(const IndexedPicture& picture, const PictureArea& area) {
  const std::string png = PngOf(picture);
  if (png.empty()) return {};
  // OSC 1337 File: shown in the text (inline), stretched over the cells.
  return "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) +
         ";width=" + std::to_string(area.columns) + ";height=" + std::to_string(area.rows) +
         ";preserveAspectRatio=0:" + Base64(png) + "\x07";
}

std::string SixelImage(const IndexedPicture& picture, const PictureArea& area, CellSize cell) {
  if (picture.width <= 0 || picture.height <= 0 || area.columns <= 0 || area.rows <= 0) return {};
  // In sixel display mode the image starts at the screen's top left and the
  // cursor stays where it is, so a picture down to the last row scrolls
  // nothing. The cells left of and above the area stay transparent.
  const int left_px = area.left * cell.width_px, top_px = area.top * cell.height_px;
  const int width_px = area.columns * cell.width_px, height_px = area.rows * cell.height_px;
  const int canvas_width = left_px + width_px, canvas_height = top_px + height_px;
  std::string out(sequence::kSixelDisplayModeOn);
  out += sequence::kCursorHome;
  // DCS P1;P2;P3 q: pixels of aspect 1:1 where unset stay transparent.
  out += "\x1bP0;1;0q\"1;1;" + std::to_string(canvas_width) + ";" + std::to_string(canvas_height);
  const std::size_t colours = picture.palette_rgb.size() / 3;
  for (std::size_t index = 0; index < colours; ++index) {
    out += '#';
    out += std::to_string(index);
    out += ";2";
    for (int channel = 0; channel < 3; ++channel) {
      out += ';';
      out += std::to_string((picture.palette_rgb[index * 3 + channel] * 100 + 127) / 255);
    }
  }
  std::vector<int> band(static_cast<std::size_t>(kSixelBand * width_px));
  std::vector<uint8_t> bits(static_cast<std::size_t>(canvas_width));
  const int bands = (canvas_height + kSixelBand - 1) / kSixelBand;
  for (int band_index = 0; band_index < bands; ++band_index) {
    std::array<bool, kMaximumColours> used{};
    for (int row = 0; row < kSixelBand; ++row) {
      const int y = band_index * kSixelBand + row - top_px;
      for (int x = 0; x < width_px; ++x) {
        int& index = band[static_cast<std::size_t>(row * width_px + x)];
        index = -1;
        if (y < 0 || y >= height_px) continue;
        const int source_y = y * picture.height / height_px;
        const int source_x = x * picture.width / width_px;
        index = picture.indexes[static_cast<std::size_t>(source_y * picture.width + source_x)];
        used[static_cast<std::size_t>(index)] = true;
      }
    }
    bool first = true;
    for (std::size_t colour = 0; colour < colours; ++colour) {
      if (!used[colour]) continue;
      std::fill(bits.begin(), bits.end(), 0);
      for (int row = 0; row < kSixelBand; ++row) {
        for (int x = 0; x < width_px; ++x) {
          if (band[static_cast<std::size_t>(row * width_px + x)] == static_cast<int>(colour)) {
            bits[static_cast<std::size_t>(left_px + x)] |= static_cast<uint8_t>(1 << row);
          }
        }
      }
      if (!first) out += '$';  // back to the band's start for the next colour
      first = false;
      out += '#';
      out += std::to_string(colour);
      AppendSixelLine(out, bits);
    }
    // The next band; none after the last, which would move the cursor on.
    if (band_index + 1 < bands) out += '-';
  }
  out += sequence::kStringTerminator;
  out += sequence::kSixelDisplayModeOff;
  return out;
}
