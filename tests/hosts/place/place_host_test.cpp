// The host that types the keys to a place and tells a listener where the
// reader is, around a fake host.
#include "hosts/place/place_host.h"

#include <gtest/gtest.h>

#include "support/cell_screen.h"
#include "support/crafted_data_file.h"
#include "support/fake_host.h"

namespace {
// A host that counts what the place host passes on to it.
class InnerHost : public FakeHost {
 public:
  void InputWanted(Machine&, InputSource) override { ++wanted; }
  // A fixed time that the test can recognise when the place host passes it on.
  std::optional<uint64_t> NextInputDueUs() const override { return 1234; }
  void Finish(Machine&) override { ++finished; }
  int wanted = 0, finished = 0;
};

// Hear has no object to write to, so what it is told goes into a global that Listening empties
// first.
std::vector<std::string> Heard;
void Hear(const std::string& place) { Heard.push_back(place); }

// The listener is the process's: set for one test alone.
struct Listening {
  Listening() {
    Heard.clear();
    SetPlaceListener(Hear);
  }
  // Runs even when an assertion ends the test early, so that the next test starts with no
  // listener.
  ~Listening() { SetPlaceListener(nullptr); }
};

// "One" and the first entry of its list are highlighted, so an article seen after this screen is
// place 1.1.
CellScreen Menu() {
  CellScreen cells;
  cells.Put(0, 0, "\xC9").Put(0, 1, "\xBA  One  Two").Colour(3, 1, 3, 0x3F);
  cells.PutDown(11, 4, 5, 0xBA).PutDown(35, 4, 5, 0xBA).Colour(12, 4, 23, 0x3F);
  return cells;
}

// The window's 17 rows, from row 6 down; `top` is the article line on the first of them.
CellScreen Viewer(int top) {
  CellScreen cells;
  cells.Put(10, 2, "Title");
  for (int row = 0; row < 17; ++row) cells.Put(8, 6 + row, "line " + std::to_string(top + row));
  return cells;
}

std::string TheFile() {
  std::vector<std::string> lines;
  for (int n = 1; n <= 40; ++n) lines.push_back("line " + std::to_string(n));
  return CraftDataFile({{"\\One", {{"A", CrLines(lines)}}}, {"\\Two", {{"B", CrLines({"b"})}}}});
}

TEST(PlaceHost, TypesItsKeysOneAtEachLookForAKeyThenPassesTheLooksOn) {
  InnerHost inner;
  const KeyPair enter{0x1C, 0x0D}, down{0x50, 0};
  PlaceHost host(inner, {enter, down}, TheFile());
  Machine machine{host};
  MachineBinding binding{machine};
  EXPECT_EQ(host.NextInputDueUs(), std::nullopt) << "keys to type";
  host.InputWanted(machine, InputSource::Mouse);
  EXPECT_TRUE(machine.keyboard.empty()) << "the mouse is looked at: no key";
  host.InputWanted(machine, InputSource::Keyboard);
  host.InputWanted(machine, InputSource::Keyboard);
  EXPECT_EQ(std::vector<KeyPair>(machine.keyboard.begin(), machine.keyboard.end()),
            (std::vector<KeyPair>{enter, down}));
  // The look at the mouse was not passed on either: while keys are left, the inner host is asked
  // for nothing.
  EXPECT_EQ(inner.wanted, 0);
  host.InputWanted(machine, InputSource::Keyboard);
  EXPECT_EQ(inner.wanted, 1) << "the keys typed, the inner host's";
  EXPECT_EQ(host.NextInputDueUs(), 1234u);
  // Once its own keys are typed, the place host adds no more.
  EXPECT_EQ(machine.keyboard.size(), 2u);
}

TEST(PlaceHost, TellsTheListenerOfEachNewPlaceAndOfANewIssue) {
  const Listening listening;
  EXPECT_TRUE(PlaceListened());
  InnerHost inner;
  PlaceHost host(inner, {}, TheFile());
  Machine machine{host};
  MachineBinding binding{machine};
  Menu().Poke();
  host.PumpInput(machine);
  EXPECT_EQ(inner.pumps, 1);
  EXPECT_TRUE(Heard.empty()) << "the menu is no place";
  Viewer(1).Poke();
  host.PumpInput(machine);
  // A second look at an unchanged screen must tell the listener nothing.
  host.PumpInput(machine);
  Viewer(5).Poke();
  host.Finish(machine);
  EXPECT_EQ(inner.finished, 1);
  EXPECT_EQ(Heard, (std::vector<std::string>{"1.1", "1.1.5"}));
  EXPECT_EQ(host.Place(), (ReaderPlace{1, 1, 5}));
  Menu().Poke();
  host.PumpInput(machine);
  EXPECT_EQ(Heard.back(), "") << "back in the menu";

  // Another issue: a new watch, and the listener told the reader is nowhere.
  Viewer(1).Poke();
  host.PumpInput(machine);
  // The empty place is told at once, without waiting for a pump.
  host.NewIssue(TheFile());
  EXPECT_EQ(Heard, (std::vector<std::string>{"1.1", "1.1.5", "", "1.1", ""}));
  EXPECT_EQ(host.Place(), std::nullopt);
  Viewer(2).Poke();
  host.PumpInput(machine);
  EXPECT_EQ(Heard.size(), 5u) << "an article with no menu seen since is no place";
}

TEST(PlaceHost, WithNoListenerKeepsThePlaceToItself) {
  // Holds only if the tests that set a listener have taken it away again.
  ASSERT_FALSE(PlaceListened());
  InnerHost inner;
  PlaceHost host(inner, {}, TheFile());
  Machine machine{host};
  MachineBinding binding{machine};
  Menu().Poke();
  host.PumpInput(machine);
  Viewer(3).Poke();
  host.PumpInput(machine);
  // The place is followed all the same, for those who ask the host for it.
  EXPECT_EQ(host.Place(), (ReaderPlace{1, 1, 3}));
  host.NewIssue(TheFile());
  EXPECT_EQ(host.Place(), std::nullopt);
}
}  // namespace
