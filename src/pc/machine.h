#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "pc/clock.h"
#include "pc/far_pointer.h"
#include "pc/host.h"
#include "pc/memory_map.h"
#include "pc/registers.h"
#include "pc/video_state.h"


constexpr uint32_t kMemoryBytes = 1u << 20;
constexpr std::size_t kKeyboardBufferKeys = 15;

// A key as keyboard BIOS function 00h hands it over: AH scan code, AL character.
struct KeyPair {
  uint8_t scan = 0;
  uint8_t ch = 0;
  bool operator==(const KeyPair&) const = default;
};
constexpr KeyPair kCtrlBreakPair{0x00, 0x00};

struct MouseDriverState {
  bool installed = false;  // the host has a mouse: int 33h answers
  int x = 0, y = 0;        // pointer, in pixels of the driver's virtual screen
  int min_x = 0, max_x = 639, min_y = 0, max_y = 199;
  uint8_t buttons = 0;     // bit 0 left, bit 1 right
  std::array<uint16_t, 2> presses{};
  std::array<int, 2> press_x{}, press_y{};  // where each button was last pressed
  int mickeys_x = 0, mickeys_y = 0;  // motion not yet turned into pixels
};

struct DacPorts {
  uint8_t read_index = 0, read_component = 0;
  uint8_t write_index = 0, write_component = 0;
};

// The console's state: the text window and the attribute it writes in.
struct ConsoleState {
  uint8_t window_left = 0, window_top = 0, window_right = 79, window_bottom = 24;  // 0-based
  uint8_t attr = 0x07;
  bool break_check = true;
  bool break_pending = false;
  std::optional<uint8_t> pending_scan;  // a key without a character: its scan code comes next
};

struct FileFailure {
  std::string operation;  // "open", "create", ...
  std::string name;       // the DOS name the program used
  uint16_t code = 0;      // DOS error code
  std::string host_reason;  // what the host saw, where the code says too little ("is a FIFO, ...")
};

struct DosState {
  std::array<int, 20> handles{};  // host descriptors; -1 free
  std::array<std::string, 20> names{};
  std::optional<FileFailure> last_failure;
  uint8_t last_exit_code = 0;
};

struct HeapState {
  uint16_t segment = kHeap.segment;
  uint32_t size = kHeap.bytes;
  struct Block { uint32_t start, length; };
  std::deque<Block> used;
};

enum class PollKind : uint8_t { KeyStatus, MouseState, Count };

// How the machine answers the adapter probes of int 10h.
enum class AdapterKind : uint8_t { Vga, Cga };

class Machine {
 public:
  explicit Machine(Host& host);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host;
  std::unique_ptr<std::array<uint8_t, kMemoryBytes>> memory;
  VideoState video;
  AdapterKind adapter = AdapterKind::Vga;
  DacPorts dac_ports;
  std::deque<KeyPair> keyboard;
  MouseDriverState mouse;
  ConsoleState console;
  DosState dos;
  HeapState heap;
  Clock clock;
  std::array<FarPointer, 256> original_vectors{};  // as they were before the runtime took them

  // Input waits, the frame gate and idling (waiting.cpp).
  void ServiceInput(InputSource source);
  // A wait, or a poll that found nothing new: present, then sleep until the
  // deadline, input, or a frame owed.
  void Idle(std::optional<uint64_t> deadline_us);
  std::optional<uint64_t> NextInputDue() const;
  // The program did something: the next poll is no quiet repeat.
  void NoteActivity() { ++activity_; }
  // ... that changes what a person sees: the frame is dirty too.
  void NoteFrameChange() {
    ++activity_;
    frame_dirty_ = true;
  }
  // A store into memory, at a linear address.
  void NoteStore(uint32_t linear, uint32_t count);
  // True when the same poll gave the same answer with nothing else done in between.
  bool QuietRepeat(PollKind kind, uint32_t answer);
  // For a read of the input status: when it repeats quietly, the bits the
  // program is waiting on; none otherwise.
  std::optional<uint8_t> QuietStatusRepeat(uint8_t status);
  void Delay(uint32_t delay_ms);
  bool DeliverKey(KeyPair key);  // false when the buffer is full

 private:
  void PresentIfDue();

  uint64_t activity_ = 0;
  struct LastPoll { uint64_t activity = ~0ull; uint32_t answer = 0; };
  std::array<LastPoll, static_cast<std::size_t>(PollKind::Count)> last_polls_{};
  // The input status reads since the program last did something else.
  struct StatusPolls {
    uint64_t activity = ~0ull;
    uint8_t last = 0;
    uint8_t turned_once = 0, turned_twice = 0;  // bits seen to change in these reads
  };
  StatusPolls status_polls_;
  bool frame_dirty_ = true;
  uint64_t next_frame_us_ = 0;  // no frame presented before this
};

// The program reaches its machine only through the free functions of the
// platform; this binds the one they use.
Machine& TheMachine();
class MachineBinding {
 public:
  explicit MachineBinding(Machine& machine);
  ~MachineBinding();
  MachineBinding(const MachineBinding&) = delete;
  MachineBinding& operator=(const MachineBinding&) = delete;

 private:
  Machine* previous_;
};
