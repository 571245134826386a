/*
 * Builds one JSON object on one line from the machine's text cells, cursor, font and DAC, with a
 * hash of the pixels in mode 0x13, and writes it to a stream as a snapshot or an end record.
 * SnapshotJson does the building; the DumpWriter methods add the newline and flush. The font is
 * named by comparing the adapter's font memory with a copy held in file-wide state, so
 * RememberProgramFont has to run before a dump can report the program's font.
 */
#include "platform/hosts/dump.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/adapter_font.h"
#include "platform/hosts/cp437.h"
#include "platform/hosts/sha256.h"
#include "platform/memory.h"
#include "platform/video_mode.h"

namespace {
std::optional<std::array<uint8_t, 4096>> g_program_font;
// FontUnicode uses these shapes only when the font bytes are remembered as well; with either
// missing it falls back to the adapter font's table.
std::optional<std::array<char32_t, 256>> g_program_font_unicode;

constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

void AppendHex(std::string& out, uint8_t byte) {
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xF];
}

// Works byte by byte: no byte of a multi-byte UTF-8 sequence equals a quote or a backslash, so
// such characters pass through whole.
void AppendJsonString(std::string& out, const std::string& utf8) {
  out += '"';
  for (char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  out += '"';
}

// A cell is two bytes, the character and then its attribute, so row 1, column 2 is read from byte
// (80 + 2) * 2 = 164.
std::string RowText(std::span<const uint8_t> cells, int row) {
  std::string text;
  for (int column = 0; column < kTextColumns; ++column) {
    AppendUtf8(text, kCp437Unicode[cells[(row * kTextColumns + column) * 2]]);
  }
  return text;
}

template <typename RowString>
void AppendRows(std::string& out, const char* name, RowString row_string) {
  out += "\"";
  out += name;
  out += "\": [";
  for (int row = 0; row < kTextRows; ++row) {
    if (row > 0) out += ", ";
    AppendJsonString(out, row_string(row));
  }
  out += "]";
}

const char* ReasonText(EndReason reason) {
  return reason == EndReason::InputExhausted ? "input exhausted" : "exit";
}
}  // namespace

void RememberProgramFont(std::span<const uint8_t, 4096> font) {
  g_program_font.emplace();
  std::copy(font.begin(), font.end(), g_program_font->begin());
}

// The program's font is tested first, so one identical to the adapter's is still reported as
// "program".
std::string FontName(const Machine& machine) {
  if (g_program_font && machine.video.font == *g_program_font) return "program";
  if (machine.video.font == kAdapterFont) return "builtin";
  return "other";
}

void RememberProgramFontUnicode(std::span<const char32_t, 256> shapes) {
  g_program_font_unicode.emplace();
  std::copy(shapes.begin(), shapes.end(), g_program_font_unicode->begin());
}

// The result refers to storage that outlives the call, but a later RememberProgramFontUnicode
// replaces the program's shapes in place.
const std::array<char32_t, 256>& FontUnicode(const Machine& machine) {
  if (g_program_font && g_program_font_unicode && machine.video.font == *g_program_font) {
    return *g_program_font_unicode;
  }
  return kAdapterFontUnicode;
}

std::string SnapshotJson(const Machine& machine, const ProgramExit* end) {
  const auto cells = TextCells(machine);
  std::string out = "{\"kind\": ";
  out += end ? "\"end\"" : "\"snap\"";
  out += ", \"t_ms\": " + std::to_string(machine.clock.NowUs() / 1000);
  out += ", \"mode\": " + std::to_string(machine.video.mode) + ", ";
  AppendRows(out, "text", [&](int row) { return RowText(cells, row); });
  out += ", ";
  // The raw character codes, two hex digits a cell, so a row of 80 cells gives 160 digits; code
  // 0x41 is written as 41.
  AppendRows(out, "chars", [&](int row) {
    std::string hex;
    for (int column = 0; column < kTextColumns; ++column) AppendHex(hex, cells[TextCellOffset(column, row)]);
    return hex;
  });
  out += ", ";
  AppendRows(out, "attrs", [&](int row) {
    std::string hex;
    for (int column = 0; column < kTextColumns; ++column) AppendHex(hex, cells[TextCellOffset(column, row) + 1]);
    return hex;
  });
  const VideoState& video = machine.video;
  // The machine counts the cursor's place from 0 and the JSON from 1: column 0 is written as 1.
  out += ", \"cursor\": {\"col\": " + std::to_string(video.cursor_col + 1) +
         ", \"row\": " + std::to_string(video.cursor_row + 1) +
         ", \"visible\": " + (CursorShown(video) ? "true" : "false") + "}";
  out += ", \"font\": \"" + FontName(machine) + "\", \"dac\": \"";
  for (uint8_t value : video.dac) AppendHex(out, value);
  out += "\"";
  if (video.mode == 0x13) {
    out += ", \"pixels_sha256\": \"" +
           Sha256Hex(GraphicsPixels(machine)) +
           "\"";
  }
  // The reason and exit code appear only when `end` is given, matching the "end" kind chosen at
  // the start.
  if (end) {
    out += ", \"reason\": \"";
    out += ReasonText(end->reason);
    out += "\", \"exit_code\": " + std::to_string(end->code);
  }
  out += "}";
  return out;
}

void DumpWriter::WriteSnapshot(const Machine& machine) {
  out_ << SnapshotJson(machine, nullptr) << '\n';
  // Flushed after each line, so the snapshots already taken do not sit in the stream's buffer if
  // the run stops later.
  out_.flush();
}

void DumpWriter::WriteEnd(const Machine& machine, const ProgramExit& end) {
  out_ << SnapshotJson(machine, &end) << '\n';
  out_.flush();
}

std::string FinalScreenText(const Machine& machine) {
  const auto cells = TextCells(machine);
  std::array<std::string, kTextRows> rows;
  // Stays -1 on a blank screen, so the loop at the end adds nothing and the result is an empty
  // string.
  int last = -1;
  for (int row = 0; row < kTextRows; ++row) {
    std::string text = RowText(cells, row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty()) last = row;
    rows[row] = std::move(text);
  }
  std::string out;
  for (int row = 0; row <= last; ++row) out += rows[row] + "\n";
  return out;
}
