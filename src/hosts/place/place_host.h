#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pc/host.h"
#include "hosts/place/place_watch.h"
#include "pc/machine.h"

// Wraps any host: types the keys that lead to a place, one each time the
// program looks for input and none is pending (so none is lost to the
// reader's keyboard flushes), as a person would; and watches the screen
// for the place being read, telling the place listener of each change.
class PlaceHost : public Host {
 public:
  PlaceHost(Host& inner, std::vector<KeyPair> keys, std::string file)
      : inner_(inner), keys_(std::move(keys)), watch_(std::move(file)) {}

  bool HasMouse() const override { return inner_.HasMouse(); }
  bool UsesVirtualClock() const override { return inner_.UsesVirtualClock(); }
  void Present(Machine& machine) override { inner_.Present(machine); }
  void PumpInput(Machine& machine) override;
  void InputWanted(Machine& machine, InputSource source) override;
  std::optional<uint64_t> NextInputDueUs() const override {
    return next_ < keys_.size() ? std::nullopt : inner_.NextInputDueUs();
  }
  void WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) override {
    inner_.WaitForInput(machine, deadline_us);
  }
  void Finish(Machine& machine) override;

  // The reader starts over on another issue: no keys, a new watch.
  void NewIssue(std::string file);
  const std::optional<ReaderPlace>& Place() const { return watch_.Place(); }

 private:
  void Look(const Machine& machine);

  Host& inner_;
  std::vector<KeyPair> keys_;
  std::size_t next_ = 0;
  PlaceWatch watch_;
};

// Told the place as text ("3.2.40"; "" in the title and the menu) each time
// it changes; the web page's factory sets it, to keep the page's address.
using PlaceListener = void (*)(const std::string& place);
void SetPlaceListener(PlaceListener listener);
bool PlaceListened();
