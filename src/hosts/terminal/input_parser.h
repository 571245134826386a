#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "hosts/input/key_table.h"

// The bytes read from the terminal so far, for a parser to move through
// and rewind when a sequence turns out to be cut off.
class ByteSource {
 public:
  // `more_may_follow`: the bytes end only where reading stopped, so a
  // sequence cut off there may still be completed. Once the escape timeout
  // has passed with nothing more, the host parses again without it, and a
  // lone Esc is the Esc key.
  ByteSource(std::span<const uint8_t> bytes, bool more_may_follow)
      : bytes_(bytes), more_may_follow_(more_may_follow) {}
  std::optional<uint8_t> Peek() const {
    if (at_ >= bytes_.size()) return std::nullopt;
    return bytes_[at_];
  }
  std::optional<uint8_t> Get() {
    if (at_ >= bytes_.size()) return std::nullopt;
    return bytes_[at_++];
  }
  std::size_t Mark() const { return at_; }
  void Reset(std::size_t mark) { at_ = mark; }
  bool MoreMayFollow() const { return more_may_follow_; }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t at_ = 0;
  bool more_may_follow_;
};

// A key as the key table names it ("a", "F5", "PgUp", "Break").
struct KeyEvent {
  std::string_view key;
  KeyModifiers modifiers;
  bool operator==(const KeyEvent& other) const {
    return key == other.key && modifiers.shift == other.modifiers.shift &&
           modifiers.ctrl == other.modifiers.ctrl && modifiers.alt == other.modifiers.alt;
  }
};

// An SGR mouse report: terminal cells from 1.
struct MouseEvent {
  enum class Action : uint8_t { Press, Release, Motion, Wheel };
  Action action = Action::Motion;
  int button = 0;  // 0 left, 1 middle, 2 right, 3 none (motion); wheel: 0 up, 1 down
  int column = 1, row = 1;
  bool operator==(const MouseEvent&) const = default;
};

// The terminal's answers to the queries the host sends at start.
struct TerminalReply {
  enum class Kind : uint8_t { DeviceAttributes, ModeReport, GraphicsReply, CursorStyle };
  Kind kind = Kind::DeviceAttributes;
  // Device attributes: the parameters. Mode report: mode, state.
  // Graphics reply: 1 when the terminal said OK, else 0. Cursor style: the
  // DECSCUSR style in force, or nothing where the terminal has none to tell.
  std::vector<int> values;
  bool operator==(const TerminalReply&) const = default;
};

// Bytes that mean nothing to the reader, consumed whole.
struct Unrecognised {
  bool operator==(const Unrecognised&) const = default;
};

using InputEvent = std::variant<KeyEvent, MouseEvent, TerminalReply, Unrecognised>;

enum class ParseStatus : uint8_t { Parsed, Incomplete, Empty };
struct ParseResult {
  ParseStatus status = ParseStatus::Empty;
  InputEvent event = Unrecognised{};
};

// The next event from the source. Incomplete leaves the source where it was.
ParseResult ParseInput(ByteSource& source);
