/*
 * Runs small .COM programs through RunChildCpu and checks how they start, what an interrupt hands
 * over and how they end. ChildMemory lays a program out behind its PSP, and the CPU works on that
 * same memory, so a handler can read the child's strings while it runs. A handler returns false to
 * let the child go on and true to end it; the result's flags then tell which ending happened.
 * LoaderWorld builds on the same pieces: its handler plays DOS and the video BIOS, so the font
 * loader can run from its command tail to its exit.
 */
#include "pc/child_cpu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/programs.h"
#include "pc/memory.h"
#include "program/resources/font_loader_image.h"

namespace {

// Segment 2000h is linear 20000h, so the child's 64 KiB reach up to 2FFFFh.
constexpr uint16_t kPsp = 0x2000;
// Keeps a child that never ends from hanging the tests that expect it to finish.
constexpr uint64_t kBound = 1'000'000;
constexpr uint8_t kReportInterrupt = 0x60;
constexpr uint8_t kSecondReportInterrupt = 0x61;

// The machine's memory with one .COM program loaded as DOS loads it.
class ChildMemory {
 public:
  // The tail is copied as it stands to PSP:80h: a count byte, the text, then a carriage return.
  // The default is an empty tail, count 0; its length is given as 2 because a string_view made
  // from the bare literal would stop at the leading zero byte.
  explicit ChildMemory(std::span<const uint8_t> image, uint16_t psp = kPsp,
                       std::string_view tail = std::string_view("\0\r", 2))
      : psp_(psp) {
    Poke(0x0000, 0xCD);  // int 20h, where a RET from the program lands
    Poke(0x0001, 0x20);
    for (std::size_t i = 0; i < tail.size(); ++i) {
      Poke(static_cast<uint16_t>(0x80 + i), static_cast<uint8_t>(tail[i]));
    }
    // A .COM program starts at offset 100h, right behind the PSP, so the image must stay below
    // FF00h bytes or the offset wraps onto the PSP.
    for (std::size_t i = 0; i < image.size(); ++i) {
      Poke(static_cast<uint16_t>(0x100 + i), image[i]);
    }
  }
  std::span<uint8_t> bytes() { return bytes_; }
  uint8_t Peek(uint16_t segment, uint16_t offset) const {
    return bytes_[LinearAddress(segment, offset)];
  }
  void Poke(uint16_t offset, uint8_t value) { bytes_[LinearAddress(psp_, offset)] = value; }
  // Reads up to the end character, which is left out of the text. The offset is 16 bits and wraps
  // within the segment, so the end character must occur somewhere in it or the loop goes on for
  // good.
  std::string PeekText(uint16_t segment, uint16_t offset, char end) const {
    std::string text;
    for (char c; (c = static_cast<char>(Peek(segment, offset))) != end; ++offset) text += c;
    return text;
  }

 private:
  uint16_t psp_;
  // Starts out all zero, so whatever a test finds elsewhere was put there by the loading, the test
  // or the child.
  std::vector<uint8_t> bytes_ = std::vector<uint8_t>(kMemoryBytes);
};

struct Interrupt {
  uint8_t number;
  InterruptRegisters regs;
};

// Records every interrupt and serves none of them.
struct Recorder {
  std::vector<Interrupt> calls;
  // The handler holds a pointer to this recorder, which must outlive the run. The registers are
  // copied at the call, so later changes by the child do not reach the record.
  ChildInterruptHandler Handler() {
    return [this](uint8_t number, InterruptRegisters& regs, uint8_t&) {
      calls.push_back({number, regs});
      return false;
    };
  }
};

TEST(ChildCpu, StopsARunawayChildAtTheInstructionBound) {
  // The count must match exactly: bound 0 runs nothing at all, and bound 1 stops after a single
  // instruction.
  for (uint64_t bound : {0ull, 1ull, 1000ull, 300'000ull}) {
    ChildMemory memory(fixture_programs::kLoopForever);
    Recorder recorder;
    const ChildRunResult result = RunChildCpu(memory.bytes(), kPsp, recorder.Handler(), bound);
    EXPECT_TRUE(result.stopped_by_bound) << bound;
    EXPECT_FALSE(result.finished) << bound;
    EXPECT_EQ(result.instructions, bound);
    EXPECT_TRUE(recorder.calls.empty());
  }
}

TEST(ChildCpu, HandsAnInterruptToTheHandlerWithDsDxAtTheChildsString) {
  ChildMemory memory(fixture_programs::kPrintMessage);
  std::string printed;
  const ChildRunResult result = RunChildCpu(
      memory.bytes(), kPsp,
      [&](uint8_t number, InterruptRegisters& regs, uint8_t&) {
        EXPECT_EQ(number, 0x21);
        EXPECT_EQ(High(regs.AX), 0x09);
        EXPECT_EQ(regs.DS, kPsp);
        // DS:DX is read while the child is stopped in its interrupt; function 09h strings end at a
        // dollar sign.
        printed += memory.PeekText(regs.DS, regs.DX, '$');
        return false;
      },
      kBound);
  EXPECT_EQ(printed, "Hello from the child");
  EXPECT_TRUE(result.finished);
  EXPECT_EQ(result.exit_code, 0);
}

// One way for a child to end, with what RunChildCpu must report of it. The fields are filled by
// position in the table, so their order matters.
struct EndingCase {
  const char* name;
  std::span<const uint8_t> image;
  std::optional<uint8_t> handler_ends_with;  // the handler ends the child at its first call
  uint64_t bound;
  bool finished, stopped_by_bound, faulted, halted;
  // Holds the fault number when faulted is set and the exit code otherwise. A divide error is
  // fault 0, so the number alone cannot tell a fault from a normal end.
  uint8_t exit_code_or_fault;
  std::size_t handler_calls;
  uint64_t most_instructions;  // the program's length up to its end: nothing runs after it
};

// Function 4Ch and the PSP's int 20h end the child without reaching the handler: the first row
// expects no calls, the second just the one that the program makes itself. The second row allows 8
// instructions where the handler's ending allows 6, because the RET and the int 20h come on top.
TEST(ChildCpu, EndsAsTheChildEnds) {
  const EndingCase cases[] = {
      {"int 21h 4Ch", fixture_programs::kExitSeven, {}, kBound, true, false, false, false, 7, 0, 2},
      {"RET to the PSP's int 20h", fixture_programs::kStartState, {}, kBound, true, false, false,
       false, 0, 1, 8},
      {"the handler", fixture_programs::kStartState, 42, kBound, true, false, false, false, 42, 1,
       6},
      {"divide error", fixture_programs::kDivideError, {}, kBound, false, false, true, false, 0, 0,
       2},
      {"invalid opcode", fixture_programs::kInvalidOpcode, {}, kBound, false, false, true, false,
       6, 0, 1},
      {"HLT", fixture_programs::kHalt, {}, kBound, false, false, false, true, 0, 0, 2},
      {"bound", fixture_programs::kLoopForever, {}, 5000, false, true, false, false, 0, 0, 5000},
  };
  for (const EndingCase& c : cases) {
    ChildMemory memory(c.image);
    std::size_t calls = 0;
    const ChildRunResult result = RunChildCpu(
        memory.bytes(), kPsp,
        [&](uint8_t, InterruptRegisters&, uint8_t& exit_code) {
          ++calls;
          // The exit code counts only along with a true return; in the rows without a value it is
          // left alone and the child goes on.
          if (c.handler_ends_with) exit_code = *c.handler_ends_with;
          return c.handler_ends_with.has_value();
        },
        c.bound);
    EXPECT_EQ(result.finished, c.finished) << c.name;
    EXPECT_EQ(result.stopped_by_bound, c.stopped_by_bound) << c.name;
    EXPECT_EQ(result.faulted, c.faulted) << c.name;
    EXPECT_EQ(result.halted, c.halted) << c.name;
    EXPECT_EQ(c.faulted ? result.fault_number : result.exit_code, c.exit_code_or_fault) << c.name;
    EXPECT_EQ(calls, c.handler_calls) << c.name;
    EXPECT_LE(result.instructions, c.most_instructions) << c.name;
  }
}

TEST(ChildCpu, StartsAsDosStartsAComProgram) {
  // The expected registers follow the segment, so several segments show that none of them is
  // fixed. At 9000h the child's stack word lies at linear 9FFFEh, near the top of conventional
  // memory.
  for (uint16_t psp : {uint16_t{0x0060}, uint16_t{0x2000}, uint16_t{0x9000}}) {
    ChildMemory memory(fixture_programs::kStartState, psp);
    memory.Poke(0xFFFE, 0xAA);  // the start must put its own zero word there
    memory.Poke(0xFFFF, 0x55);
    Recorder recorder;
    const ChildRunResult result = RunChildCpu(memory.bytes(), psp, recorder.Handler(), kBound);
    ASSERT_EQ(recorder.calls.size(), 1u) << psp;
    // The program reports SP, CS, SS and the word on its stack through AX, BX, CX and DX, as the
    // labels below say.
    const InterruptRegisters& regs = recorder.calls[0].regs;
    EXPECT_EQ(recorder.calls[0].number, kReportInterrupt);
    EXPECT_EQ(regs.AX, 0xFFFE) << "SP";
    EXPECT_EQ(regs.BX, psp) << "CS";
    EXPECT_EQ(regs.CX, psp) << "SS";
    EXPECT_EQ(regs.DS, psp);
    EXPECT_EQ(regs.ES, psp);
    EXPECT_EQ(regs.DX, 0) << "the word on the stack";
    EXPECT_TRUE(result.finished);
  }
}

// The child loads a different value into each register and calls the first interrupt; the handler
// swaps in a whole new set, and the second interrupt shows what the child then holds. With no two
// values alike, a mix-up between registers would show.
TEST(ChildCpu, MapsTheRegistersBothWays) {
  struct FlagsCase {
    uint16_t returned_flags;
    uint16_t expected_status;  // CF and ZF as the child then has them
  };
  constexpr uint16_t kInterruptFlag = 0x0200;
  // Each case sets one flag and leaves the other clear. The child arrives with carry set, so the
  // zero flag case also proves that a handler can clear carry.
  for (const FlagsCase& c : {FlagsCase{kZeroFlag, kZeroFlag}, FlagsCase{kCarryFlag, kCarryFlag}}) {
    ChildMemory memory(fixture_programs::kRegisterRoundTrip);
    const InterruptRegisters returned{0xA1A1, 0xB2B2, 0xC3C3, 0xD4D4, 0xE5E5,
                                      0xF6F6, 0x0707, 0x3000, 0x4000, c.returned_flags};
    std::optional<InterruptRegisters> first, second;
    RunChildCpu(
        memory.bytes(), kPsp,
        [&](uint8_t number, InterruptRegisters& regs, uint8_t&) {
          if (number == kReportInterrupt) {
            first = regs;
            regs = returned;
          } else if (number == kSecondReportInterrupt) {
            second = regs;
          }
          return false;
        },
        kBound);
    // Both calls must have happened before the values are read, since an empty optional has none.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->AX, 0x1111);
    EXPECT_EQ(first->BX, 0x2222);
    EXPECT_EQ(first->CX, 0x3333);
    EXPECT_EQ(first->DX, 0x4444);
    EXPECT_EQ(first->BP, 0x5555);
    EXPECT_EQ(first->SI, 0x6666);
    EXPECT_EQ(first->DI, 0x7777);
    EXPECT_EQ(first->DS, 0x2BAD);
    EXPECT_EQ(first->ES, 0x1EE7);
    EXPECT_EQ(first->Flags & kCarryFlag, kCarryFlag);

    EXPECT_EQ(second->AX, returned.AX);
    EXPECT_EQ(second->BX, returned.BX);
    EXPECT_EQ(second->CX, returned.CX);
    EXPECT_EQ(second->DX, returned.DX);
    EXPECT_EQ(second->BP, returned.BP);
    EXPECT_EQ(second->SI, returned.SI);
    EXPECT_EQ(second->DI, returned.DI);
    EXPECT_EQ(second->DS, returned.DS);
    EXPECT_EQ(second->ES, returned.ES);
    EXPECT_EQ(second->Flags & (kCarryFlag | kZeroFlag), c.expected_status);
    // The returned flags lack this bit, yet the child still has it: only the status flags are
    // taken over from the handler's value.
    EXPECT_EQ(second->Flags & kInterruptFlag, kInterruptFlag) << "not the handler's to change";
  }
}

TEST(ChildCpu, HasNoIoPorts) {
  ChildMemory memory(fixture_programs::kPortAccess);
  // A copy, not a span, as the run changes the memory itself.
  const std::vector<uint8_t> before(memory.bytes().begin(), memory.bytes().end());
  Recorder recorder;
  const ChildRunResult result = RunChildCpu(memory.bytes(), kPsp, recorder.Handler(), kBound);
  EXPECT_TRUE(result.finished);
  ASSERT_EQ(recorder.calls.size(), 1u);
  // A read from a port that is not there gives all ones, a byte here and a word in CX.
  EXPECT_EQ(Low(recorder.calls[0].regs.BX), 0xFF);
  EXPECT_EQ(recorder.calls[0].regs.CX, 0xFFFF);
  // Nothing but the child's own stack may have changed.
  const uint32_t stack_begin = LinearAddress(kPsp, 0xFF00);
  const auto after = memory.bytes();
  // Compares everything below 2FF00h, then everything from 30000h up. The 256 bytes between them
  // are left out because the child's pushes and interrupt calls may write there.
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + stack_begin, after.begin()));
  const uint32_t child_end = LinearAddress(kPsp, 0) + 0x10000;
  EXPECT_TRUE(std::equal(before.begin() + child_end, before.end(), after.begin() + child_end));
}

TEST(ChildCpu, WrapsAddressesAtOneMebibyte) {
  ChildMemory memory(fixture_programs::kMemoryWrap);
  // Seeds the byte that the child reads through an address past the end of memory. For instance,
  // FFFF:0011 is linear 100001h, which wraps to 1. Its write one byte lower must land at 0.
  memory.bytes()[1] = 0x5A;
  Recorder recorder;
  const ChildRunResult result = RunChildCpu(memory.bytes(), kPsp, recorder.Handler(), kBound);
  EXPECT_TRUE(result.finished);
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(Low(recorder.calls[0].regs.AX), 0x5A);
  EXPECT_EQ(memory.bytes()[0], 0xA5);
}

// The CPU is a 386 underneath: a double word goes byte by byte, each byte
// wrapping at 1 MiB, and a double-word port read is all ones too.
TEST(ChildCpu, WrapsDoubleWordsAndHasNoWidePorts) {
  ChildMemory memory(fixture_programs::kWideAccess);
  Recorder recorder;
  const ChildRunResult result = RunChildCpu(memory.bytes(), kPsp, recorder.Handler(), kBound);
  EXPECT_TRUE(result.finished);
  ASSERT_EQ(recorder.calls.size(), 1u);
  const InterruptRegisters& regs = recorder.calls[0].regs;
  // The double word 11223344h comes back in two halves, the high one in DX. It lies at FFFFEh, low
  // byte first, so 44h and 33h fill the last two bytes of memory and 22h and 11h go on at 0 and 1.
  EXPECT_EQ(regs.DX, 0x1122);
  EXPECT_EQ(regs.AX, 0x3344);
  EXPECT_EQ(regs.CX, 0xFFFF);
  EXPECT_EQ(regs.BX, 0xFFFF);
  const auto bytes = memory.bytes();
  EXPECT_EQ(bytes[0xFFFFE], 0x44);
  EXPECT_EQ(bytes[0xFFFFF], 0x33);
  EXPECT_EQ(bytes[0x00000], 0x22);
  EXPECT_EQ(bytes[0x00001], 0x11);
}

// An exception is how a handler can end more than the child, so RunChildCpu must neither swallow
// it nor turn it into a result. The lambda names its return type because a body that only throws
// would be deduced as void.
TEST(ChildCpu, LetsTheHandlersExceptionOut) {
  ChildMemory memory(fixture_programs::kPrintMessage);
  EXPECT_THROW(RunChildCpu(
                   memory.bytes(), kPsp,
                   [](uint8_t, InterruptRegisters&, uint8_t&) -> bool {
                     throw std::runtime_error("the program ends");
                   },
                   kBound),
               std::runtime_error);
}

TEST(ChildCpu, NeedsTheWholeMebibyte) {
  std::vector<uint8_t> small(64 * 1024);
  Recorder recorder;
  // Memory that is too short is refused with an exception up front, not reported through the
  // result's flags.
  EXPECT_THROW(RunChildCpu(small, 0x0100, recorder.Handler(), kBound), std::invalid_argument);
}

// The font loader on the child CPU, with the DOS and video services it uses
// served from memory.
class LoaderWorld {
 public:
  // The one handle given out; reads and closes with another handle count as unexpected calls.
  static constexpr uint16_t kHandle = 5;

  explicit LoaderWorld(std::string_view tail) : memory_(FontLoaderImage, kPsp, tail) {}

  // Tests fill this before Run; the members after it record what the loader did.
  std::map<std::string, std::vector<uint8_t>> files;
  std::vector<std::string> opened;
  std::vector<uint8_t> open_modes;
  std::string output;
  std::vector<uint8_t> mode_sets;
  struct FontLoad {
    InterruptRegisters regs;
    std::vector<uint8_t> bytes;
  };
  std::vector<FontLoad> font_loads;
  bool closed = false;

  // The handler never ends the child, so the loader must reach its own exit within the bound.
  ChildRunResult Run() {
    return RunChildCpu(
        memory_.bytes(), kPsp,
        [this](uint8_t number, InterruptRegisters& regs, uint8_t&) {
          Serve(number, regs);
          return false;
        },
        kBound);
  }

 private:
  void Serve(uint8_t number, InterruptRegisters& regs) {
    // DOS reports failure through carry. It is cleared first, so that a carry left over from the
    // child's own arithmetic does not look like an error, and the failing branches set it again.
    regs.Flags &= ~kCarryFlag;
    if (number == 0x10 && High(regs.AX) == 0x00) {
      mode_sets.push_back(Low(regs.AX));
    } else if (number == 0x10 && regs.AX == 0x1100) {
      FontLoad load{regs, {}};
      // 256 glyphs of 16 rows make 4096 bytes at ES:BP. They are copied at the call, since the
      // loader's buffer may change afterwards.
      for (uint16_t i = 0; i < 4096; ++i) {
        load.bytes.push_back(memory_.Peek(regs.ES, static_cast<uint16_t>(regs.BP + i)));
      }
      font_loads.push_back(load);
    } else if (number == 0x21 && High(regs.AX) == 0x09) {
      output += memory_.PeekText(regs.DS, regs.DX, '$');
    } else if (number == 0x21 && High(regs.AX) == 0x02) {
      output += static_cast<char>(Low(regs.DX));
    } else if (number == 0x21 && High(regs.AX) == 0x3D) {
      const std::string name = memory_.PeekText(regs.DS, regs.DX, '\0');
      opened.push_back(name);
      open_modes.push_back(Low(regs.AX));
      // Success gives the handle in AX. A missing file gives error 2, file not found, with carry
      // set, and leaves open_ as it was.
      if (files.contains(name)) {
        open_ = name;
        regs.AX = kHandle;
      } else {
        regs.AX = 2;
        regs.Flags |= kCarryFlag;
      }
    } else if (number == 0x21 && High(regs.AX) == 0x3F && regs.BX == kHandle) {
      const std::vector<uint8_t>& file = files.at(open_);
      // As in DOS, a read gives the smaller of the size asked for and the size at hand, and
      // returns that count in AX. No file position is kept: each read starts at the file's first
      // byte.
      const uint16_t count = static_cast<uint16_t>(std::min<std::size_t>(regs.CX, file.size()));
      for (uint16_t i = 0; i < count; ++i) {
        memory_.bytes()[LinearAddress(regs.DS, static_cast<uint16_t>(regs.DX + i))] = file[i];
      }
      regs.AX = count;
    } else if (number == 0x21 && High(regs.AX) == 0x3E && regs.BX == kHandle) {
      closed = true;
    } else {
      // Fails the test but lets the run go on; carry tells the loader that its call did not work.
      ADD_FAILURE() << "unexpected int " << int{number} << " AX=" << regs.AX;
      regs.Flags |= kCarryFlag;
    }
  }

  ChildMemory memory_;
  std::string open_;
};

std::vector<uint8_t> SampleFont() {
  std::vector<uint8_t> font(4096);
  // The values are cut to a byte: index 1 gives 48, and index 7 gives 270, kept as 14. The pattern
  // repeats only after 256 bytes, so a font loaded a few bytes off would not compare equal.
  for (std::size_t i = 0; i < font.size(); ++i) font[i] = static_cast<uint8_t>(i * 37 + 11);
  return font;
}

TEST(FontLoaderOnTheChildCpu, LoadsTheFileTheTailNamesAsTheTextFont) {
  // The first byte counts the characters before the carriage return: 0Ch is the 12 of the name,
  // 0Fh adds three blanks, 0Eh a tab and a blank. In the last tail the count stops before XYZ.
  const std::string_view tails[] = {
      std::string_view("\x0cORMTEMP1.COM\r"),
      std::string_view("\x0f   ORMTEMP1.COM\r"),
      std::string_view("\x0e\t ORMTEMP1.COM\r"),
      std::string_view("\x0cORMTEMP1.COMXYZ\r"),  // the length, not the CR, ends the name
  };
  for (std::string_view tail : tails) {
    LoaderWorld world(tail);
    world.files["ORMTEMP1.COM"] = SampleFont();
    const ChildRunResult result = world.Run();
    EXPECT_TRUE(result.finished) << tail;
    EXPECT_EQ(result.exit_code, 0) << tail;
    EXPECT_EQ(world.opened, std::vector<std::string>{"ORMTEMP1.COM"}) << tail;
    EXPECT_EQ(world.open_modes, std::vector<uint8_t>{0}) << "read only";
    EXPECT_TRUE(world.closed) << tail;
    ASSERT_EQ(world.font_loads.size(), 1u) << tail;
    // The registers ask for 256 characters starting at character 0, with the glyphs in the
    // loader's own segment.
    const LoaderWorld::FontLoad& load = world.font_loads[0];
    EXPECT_EQ(load.regs.CX, 256);
    EXPECT_EQ(load.regs.DX, 0);
    EXPECT_EQ(load.regs.BX, 0x1000) << "BH 16 rows, BL block 0";
    EXPECT_EQ(load.regs.ES, kPsp);
    EXPECT_EQ(load.bytes, SampleFont());
    EXPECT_TRUE(world.mode_sets.empty()) << "the screen stays as it is";
    EXPECT_EQ(world.output, "");
  }
}

// On failure the loader sets video mode 3, prints its reason and exits with 1, without loading a
// font. The name with a dollar sign matters because function 09h would stop at it and print just
// the A; the full name must come out all the same.
TEST(FontLoaderOnTheChildCpu, TellsWhyItCannotLoad) {
  struct Case {
    std::string_view tail;
    std::string_view output;
    // Whether the loader gets as far as trying to open a file; without a name it must not.
    bool opens;
  };
  const Case cases[] = {
      {std::string_view("\0\r", 2), "Please specify a filename\r\n", false},
      {"\x0bNOSUCH.FNT\r", "Can't LOAD NOSUCH.FNT\r\n", true},
      {"\x08 A$B.FNT\r", "Can't LOAD A$B.FNT\r\n", true},
  };
  for (const Case& c : cases) {
    LoaderWorld world(c.tail);
    world.files["ORMTEMP1.COM"] = SampleFont();
    const ChildRunResult result = world.Run();
    EXPECT_TRUE(result.finished) << c.output;
    EXPECT_EQ(result.exit_code, 1) << c.output;
    EXPECT_EQ(world.output, c.output);
    EXPECT_EQ(world.mode_sets, std::vector<uint8_t>{0x03}) << c.output;
    EXPECT_EQ(world.opened.size(), c.opens ? 1u : 0u) << c.output;
    EXPECT_TRUE(world.font_loads.empty()) << c.output;
  }
}

}  // namespace
