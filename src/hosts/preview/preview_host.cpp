#include "hosts/preview/preview_host.h"

#include <chrono>
#include <iostream>
#include <utility>

#include "pc/machine.h"

namespace {
// How often a host that sleeps in its own wait looks at the sources: well
// inside the half second a save should take to show.
constexpr uint64_t kLookEveryUs = 100'000;
// A save of several files at once is packed once: changes that follow
// within this are taken together.
constexpr int kSettleMs = 40;
constexpr int kMaxSettleRounds = 10;
// The longest a `watch` step waits for a change.
constexpr int kAwaitChangeMs = 20'000;
}  // namespace

void PreviewHost::PumpInput(Machine& machine) {
  inner_.PumpInput(machine);
  if (watch_.TakeChanges()) TakeChange();
}

void PreviewHost::WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) {
  const uint64_t look_us = machine.clock.NowUs() + kLookEveryUs;
  inner_.WaitForInput(machine, deadline_us && *deadline_us < look_us ? *deadline_us : look_us);
}

void PreviewHost::AwaitChange() {
  const auto started = std::chrono::steady_clock::now();
  const auto waited_ms = [&started] {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
  };
  while (taken_ == acknowledged_ && waited_ms() < kAwaitChangeMs) {
    if (!watch_.WaitForChange(kAwaitChangeMs - waited_ms())) break;
    // Acknowledged before it is taken: a change that reopens the reader
    // leaves this step by a throw.
    const int before = taken_;
    acknowledged_ = taken_ + 1;
    TakeChange();
    if (taken_ != before) break;
    acknowledged_ = taken_;  // the same issue again: wait on
  }
  acknowledged_ = taken_;
}

void PreviewHost::ShowProblems(const std::vector<std::string>& problems, bool before_start) {
  const std::string first = problems.empty() ? "the sources do not pack" : problems.front();
  const std::string more = problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "";
  // Before the reader starts, no host shows anything yet.
  if (!before_start && inner_.ShowStatus(folder_ + "/" + first + more)) return;
  if (problems.empty()) std::cerr << "ormnews: " << folder_ << "/" << first << "\n";
  for (const std::string& problem : problems) std::cerr << "ormnews: " << folder_ << "/" << problem << "\n";
  std::cerr << (before_start ? "ormnews: the preview starts once the sources pack\n"
                             : "ormnews: the last good issue stays until the sources pack again\n");
}

void PreviewHost::TakeChange() {
  for (int round = 0; round < kMaxSettleRounds && watch_.WaitForChange(kSettleMs); ++round) {
  }
  PackedSources packed = hooks_.pack(folder_);
  if (packed.bytes.empty()) {
    ++taken_;
    ShowProblems(packed.problems);
    showing_problem_ = true;
    return;
  }
  const bool problem_mended = std::exchange(showing_problem_, false);
  if (problem_mended) inner_.ShowStatus("");
  if (packed.bytes == shown_) {
    if (problem_mended) ++taken_;
    return;
  }
  ++taken_;
  shown_ = packed.bytes;
  hooks_.reopen_at(hooks_.where());
  throw PreviewReload{std::move(packed.bytes)};
}
