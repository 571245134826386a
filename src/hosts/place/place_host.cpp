#include "hosts/place/place_host.h"

namespace {
PlaceListener Listener = nullptr;
}  // namespace

void SetPlaceListener(PlaceListener listener) { Listener = listener; }
bool PlaceListened() { return Listener != nullptr; }

void PlaceHost::InputWanted(Machine& machine, InputSource source) {
  if (next_ < keys_.size()) {
    if (source == InputSource::Keyboard) machine.DeliverKey(keys_[next_++]);
    return;
  }
  inner_.InputWanted(machine, source);
}

// The screen is looked at as the program looks for input, once it has
// drawn what a key changed and before the next one reaches it.
void PlaceHost::PumpInput(Machine& machine) {
  Look(machine);
  inner_.PumpInput(machine);
}

void PlaceHost::Finish(Machine& machine) {
  Look(machine);
  inner_.Finish(machine);
}

void PlaceHost::NewIssue(std::string file) {
  keys_.clear();
  next_ = 0;
  watch_ = PlaceWatch(std::move(file));
  if (Listener != nullptr) Listener("");
}

void PlaceHost::Look(const Machine& machine) {
  if (watch_.Look(machine) && Listener != nullptr) Listener(Place() ? PlaceText(*Place()) : "");
}
