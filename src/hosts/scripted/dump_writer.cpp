/*
 * Writes the machine's state as JSON, one object to a line. WriteSnapshot and WriteEnd both go
 * through WriteRecord to RecordJson, where a null `end` makes a snapshot and a given one adds the
 * reason and exit code. The text screen appears three ways: readable rows, character bytes in hex
 * and attribute bytes in hex.
 */
#include "hosts/scripted/dump_writer.h"

#include <array>
#include <cstdint>
#include <span>

#include "formats/json_string.h"
#include "hosts/display/final_screen.h"
#include "hosts/scripted/sha256.h"
#include "pc/machine.h"
#include "pc/video_mode.h"

namespace {
constexpr auto kHexDigits = std::to_array<char>(
    {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'});
static_assert(kHexDigits.size() == 16);

void AppendHex(std::string& out, uint8_t byte) {
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xF];
}

// Calls row_string once for each row, counted from 0. The rows are escaped by JsonString but the
// name is not, so it must need no escaping.
template <typename RowString>
void AppendRows(std::string& out, const char* name, RowString row_string) {
  out += "\"";
  out += name;
  out += "\": [";
  for (int row = 0; row < kTextRows; ++row) {
    if (row > 0) out += ", ";
    out += formats::JsonString(row_string(row));
  }
  out += "]";
}

// Every reason other than InputExhausted reads as "exit".
const char* ReasonText(EndReason reason) {
  return reason == EndReason::InputExhausted ? "input exhausted" : "exit";
}

// One record: a snapshot, or with `end` the record of the run's end.
std::string RecordJson(const Machine& machine, const std::optional<ProgramFont>& font, const ProgramExit* end) {
  const auto cells = TextCells(machine);
  std::string out = "{\"kind\": ";
  out += end ? "\"end\"" : "\"snap\"";
  // Whole milliseconds, rounded down: 1999 microseconds give 1.
  out += ", \"t_ms\": " + std::to_string(machine.clock.NowUs() / 1000);
  // Written in decimal, so mode 0x13 appears as 19.
  out += ", \"mode\": " + std::to_string(machine.video.mode) + ", ";
  AppendRows(out, "text", [&](int row) { return TextRowUtf8(cells, row); });
  out += ", ";
  AppendRows(out, "chars", [&](int row) {
    std::string hex;
    for (int column = 0; column < kTextColumns; ++column) AppendHex(hex, cells[TextCellOffset(column, row)]);
    return hex;
  });
  out += ", ";
  AppendRows(out, "attrs", [&](int row) {
    std::string hex;
    // A cell's attribute byte follows its character byte, hence the 1 added.
    for (int column = 0; column < kTextColumns; ++column) AppendHex(hex, cells[TextCellOffset(column, row) + 1]);
    return hex;
  });
  const VideoState& video = machine.video;
  // The machine counts columns and rows from 0, the record from 1.
  out += ", \"cursor\": {\"col\": " + std::to_string(video.cursor_col + 1) +
         ", \"row\": " + std::to_string(video.cursor_row + 1) +
         ", \"visible\": " + (CursorShown(video) ? "true" : "false") + "}";
  out += ", \"font\": \"" + FontName(font, machine) + "\", \"dac\": \"";
  for (uint8_t value : video.dac) AppendHex(out, value);
  out += "\"";
  // Other modes leave this field out, so a reader of the records must not expect it.
  if (video.mode == 0x13) {
    out += ", \"pixels_sha256\": \"" + Sha256Hex(GraphicsPixels(machine)) + "\"";
  }
  if (end) {
    out += ", \"reason\": \"";
    out += ReasonText(end->reason);
    out += "\", \"exit_code\": " + std::to_string(end->code);
  }
  out += "}";
  return out;
}
}  // namespace

void DumpWriter::WriteRecord(const Machine& machine, const ProgramExit* end) {
  out_ << RecordJson(machine, font_, end) << '\n';
  // Flushed each time, so finished records do not wait in the stream's buffer while the run goes
  // on.
  out_.flush();
}

void DumpWriter::WriteSnapshot(const Machine& machine) { WriteRecord(machine, nullptr); }

void DumpWriter::WriteEnd(const Machine& machine, const ProgramExit& end) { WriteRecord(machine, &end); }
