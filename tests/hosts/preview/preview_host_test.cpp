/*
 * Tests a host that wraps another one and packs the sources anew when their folder changes, and
 * the folder watch beneath it. The packing hooks are plain function pointers, so they reach the
 * fixture through one global pointer that its constructor sets and its destructor clears. A test
 * queues pack results, writes a file and pumps input: new bytes come back as a PreviewReload
 * exception, problems as status text or standard error. The SourceWatch tests use the watch alone
 * on real temporary folders, and one of them lowers the descriptor limit of the whole process for
 * a moment.
 */
#include "hosts/preview/preview_host.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "hosts/preview/source_watch.h"
#include "pc/machine.h"
#include "support/fake_host.h"
#include "support/temp_dir.h"

namespace {
// The hooks are plain functions: they work on the one test's state.
struct Authoring {
  std::deque<PackedSources> packs;  // what each packing gives, in turn
  // Also counts packings that found the queue empty, so a test can prove that no extra one took
  // place.
  int packed = 0;
  std::vector<PreviewPlace> reopened;
};
// Null except while a fixture lives, so Pack and ReopenAt must not be called outside one.
Authoring* the_authoring = nullptr;

PackedSources Pack(const std::string&) {
  ++the_authoring->packed;
  // A packing the test did not plan for gives a problem instead of reading the front of an empty
  // deque, which would be undefined.
  if (the_authoring->packs.empty()) return {"", {"nothing left to pack"}};
  PackedSources next = the_authoring->packs.front();
  the_authoring->packs.pop_front();
  return next;
}
PreviewPlace Where() { return {3, 2, 40}; }
void ReopenAt(const PreviewPlace& place) { the_authoring->reopened.push_back(place); }
constexpr PreviewHooks kHooks{Pack, Where, ReopenAt};

// Keeps every text it is given, even when it answers false. That answer is what sends problems to
// standard error instead.
class StatusHost : public FakeHost {
 public:
  explicit StatusHost(bool has_status) : has_status_(has_status) {}
  bool ShowStatus(const std::string& text) override {
    statuses.push_back(text);
    return has_status_;
  }
  std::vector<std::string> statuses;

 private:
  bool has_status_;
};

PackedSources Good(const char* bytes) { return {bytes, {}}; }
PackedSources Bad(std::vector<std::string> problems) { return {"", std::move(problems)}; }

class PreviewHostTest : public ::testing::Test {
 protected:
  // A gtest ASSERT cannot be used in a constructor, so a failed watch throws. The host is built
  // last because it needs the watch and the wrapped host; as members are destroyed in reverse
  // order, it also goes before both.
  explicit PreviewHostTest(bool has_status = true) : inner(has_status) {
    the_authoring = &authoring;
    std::string error;
    watch = SourceWatch::Create(folder.path(), error);
    if (!watch) throw std::runtime_error(error);
    host.emplace(inner, "issue", *watch, kHooks);
    // A pack result is compared with these bytes, so Good("shown") stands for a save that changes
    // nothing.
    host->SetShownIssue("shown");
  }
  ~PreviewHostTest() override { the_authoring = nullptr; }

  // A save, as the program's next look for input finds it.
  void SaveAndPump() {
    folder.Write("ITEM.TXT", "text");
    // The look for input does the packing itself, so a PreviewReload comes out of this call.
    host->PumpInput(machine);
  }

  TempDir folder;
  Authoring authoring;
  StatusHost inner;
  std::unique_ptr<SourceWatch> watch;
  std::optional<PreviewHost> host;
  Machine machine{inner};
};

class PreviewWithoutStatus : public PreviewHostTest {
 protected:
  PreviewWithoutStatus() : PreviewHostTest(false) {}
};

TEST_F(PreviewHostTest, ASaveThatPacksAnewReopensTheReaderWhereItStood) {
  authoring.packs = {Good("new")};
  try {
    SaveAndPump();
    FAIL() << "no reload";
  } catch (const PreviewReload& reload) {
    EXPECT_EQ(reload.bytes, "new");
  }
  ASSERT_EQ(authoring.reopened.size(), 1u);
  // These are the numbers Where() gives, carried through the reload to ReopenAt.
  EXPECT_EQ(authoring.reopened[0].section, 3);
  EXPECT_EQ(authoring.reopened[0].item, 2);
  EXPECT_EQ(authoring.reopened[0].top_line, 40);
  // Nothing saved since: the next look packs nothing.
  host->PumpInput(machine);
  EXPECT_EQ(authoring.packed, 1);
}

TEST_F(PreviewHostTest, ASaveThatPacksToTheShownBytesChangesNothing) {
  authoring.packs = {Good("shown")};
  EXPECT_NO_THROW(SaveAndPump());
  EXPECT_EQ(authoring.packed, 1);
  EXPECT_TRUE(authoring.reopened.empty());
  EXPECT_TRUE(inner.statuses.empty());
}

TEST_F(PreviewHostTest, ProblemsGoToTheStatusAndTheirMendingClearsIt) {
  // The status has room for the first problem alone: two problems give its text with "(and 1
  // more)", a single one has no suffix. The third packing equals the shown issue, so it only sends
  // an empty text to clear the status.
  authoring.packs = {Bad({"ITEM.TXT:3: a line too long", "ITEM.TXT:9: another"}), Bad({"ITEM.TXT:3: only this"}),
                     Good("shown")};
  SaveAndPump();
  SaveAndPump();
  // Mended back to the issue on the screen: the status clears, no reopening.
  EXPECT_NO_THROW(SaveAndPump());
  EXPECT_EQ(inner.statuses, (std::vector<std::string>{"issue/ITEM.TXT:3: a line too long (and 1 more)",
                                                      "issue/ITEM.TXT:3: only this", ""}));
  EXPECT_TRUE(authoring.reopened.empty());
}

TEST_F(PreviewWithoutStatus, ProblemsGoToStandardErrorWhereTheHostHasNoStatus) {
  authoring.packs = {Bad({"A.TXT:1: first", "B.TXT:2: second"})};
  // The capture has to start before the save, since the problems are written while input is
  // pumped. Here each problem gets its own line, unlike in the status.
  testing::internal::CaptureStderr();
  SaveAndPump();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ormnews: issue/A.TXT:1: first\normnews: issue/B.TXT:2: second\n"
            "ormnews: the last good issue stays until the sources pack again\n");
}

TEST_F(PreviewHostTest, BeforeTheStartProblemsGoToStandardErrorWhateverTheHost) {
  testing::internal::CaptureStderr();
  // An empty list still gives one general line. The wrapped host would accept a status here, yet
  // none may reach it.
  host->ShowProblems({}, true);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ormnews: issue/the sources do not pack\normnews: the preview starts once the sources pack\n");
  EXPECT_TRUE(inner.statuses.empty());
}

TEST_F(PreviewHostTest, AWatchStepReturnsAtOnceForAChangeTakenSinceTheStepBefore) {
  authoring.packs = {Bad({"ITEM.TXT:1: bad"})};
  SaveAndPump();
  const auto started = std::chrono::steady_clock::now();
  // The pump above already took and packed the change, so no further save is coming. The step must
  // return on the strength of that one, without packing again; five seconds is only a generous
  // bound.
  host->AwaitChange();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(authoring.packed, 1);
}

TEST_F(PreviewHostTest, AWatchStepWaitsPastASaveThatChangesNothingForOneThatDoes) {
  authoring.packs = {Good("shown"), Good("new")};
  // Saves from a second thread, because AwaitChange blocks this one. The 300 ms before each save
  // keep the two apart, so each gets its own packing: the first gives "shown" and the wait goes
  // on, the second gives "new" and ends it by throwing.
  std::thread editor([this] {
    for (int save = 0; save < 2; ++save) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      folder.Write("ITEM.TXT", "text");
    }
  });
  std::optional<std::string> reloaded;
  try {
    host->AwaitChange();
  } catch (const PreviewReload& reload) {
    reloaded = reload.bytes;
  }
  // Reached on both paths because the exception is caught above; destroying a thread that is still
  // joinable would end the process.
  editor.join();
  EXPECT_EQ(reloaded, "new");
  EXPECT_EQ(authoring.packed, 2);
}

// Saves that never settle (a tool writing on and on) are packed all the
// same, after a few rounds of settling, not once they end.
TEST_F(PreviewHostTest, SavesThatNeverSettleArePackedAfterAWhile) {
  authoring.packs = {Good("shown")};
  std::atomic<bool> done{false};
  // For five seconds at most, so that a settling without end ends too.
  std::thread writer([this, &done] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < until) {
      folder.Write("ITEM.TXT", "text");
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const auto started = std::chrono::steady_clock::now();
  SaveAndPump();
  const auto took = std::chrono::steady_clock::now() - started;
  done = true;
  writer.join();
  EXPECT_EQ(authoring.packed, 1);
  // Less than the writer's five seconds, so a packing that waited for the writes to end would fail
  // here.
  EXPECT_LT(took, std::chrono::seconds(3));
}

// The program's waits are cut short to look at the sources often enough.
TEST_F(PreviewHostTest, WaitsAreCutToALookAtTheSourcesEveryTenthOfASecond) {
  // The expected deadlines below are exact, so they count on this clock standing still through the
  // loop.
  const uint64_t now_us = machine.clock.NowUs();
  struct Case {
    std::optional<uint64_t> deadline_us;
    uint64_t waited_until_us;
  };
  // The earlier of the deadline and 100 ms from now wins: no deadline and one 5 s away both become
  // 100 ms, while one 2 ms away stays as it is.
  const Case cases[] = {{std::nullopt, now_us + 100'000}, {now_us + 5'000'000, now_us + 100'000},
                        {now_us + 2'000, now_us + 2'000}};
  for (const Case& c : cases) {
    host->WaitForInput(machine, c.deadline_us);
    EXPECT_EQ(inner.last_deadline_us, c.waited_until_us) << c.deadline_us.value_or(0);
  }
}

TEST(SourceWatch, AFolderThatCannotBeWatchedIsNamedWithTheReason) {
  TempDir scratch;
  scratch.Write("FILE.TXT", "x");
  struct Case {
    std::string folder;
    const char* reason;
  };
  const Case cases[] = {{scratch.File("missing"), "No such file or directory"},
                        {scratch.File("FILE.TXT"), "Not a directory"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(SourceWatch::Create(c.folder, error), nullptr) << c.folder;
    EXPECT_EQ(error, "cannot watch " + c.folder + ": " + c.reason);
  }
}

TEST(SourceWatch, AFolderMadeWhileWatchingIsWatchedToo) {
  TempDir scratch;
  std::string error;
  const std::unique_ptr<SourceWatch> watch = SourceWatch::Create(scratch.path(), error);
  ASSERT_NE(watch, nullptr) << error;
  EXPECT_FALSE(watch->TakeChanges());
  EXPECT_FALSE(watch->WaitForChange(10));
  // An inotify watch does not reach into subfolders, so the new folder needs a watch of its own.
  // Taking this change must add it, or the write below would go unnoticed.
  std::filesystem::create_directory(scratch.File("SECTION9"));
  EXPECT_TRUE(watch->TakeChanges());
  scratch.Write("SECTION9/ITEM.TXT", "text");
  EXPECT_TRUE(watch->WaitForChange(2000));
  // The file was fully written before the wait began, and the wait takes the changes it reports,
  // so none is left.
  EXPECT_FALSE(watch->TakeChanges());
}

// With no descriptor left for the watch, the sources cannot be watched.
TEST(SourceWatch, WithNoDescriptorLeftSaysSo) {
  TempDir scratch;
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
  // dup gives the lowest free number, so every number below it is in use. With that number as the
  // soft limit, say 5 when 0 to 4 are open, the open descriptors go on working and the next one
  // fails.
  const int lowest_free = dup(0);
  ASSERT_GE(lowest_free, 0);
  close(lowest_free);
  rlimit none_left = before;
  none_left.rlim_cur = static_cast<rlim_t>(lowest_free);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none_left), 0);
  std::string error;
  const std::unique_ptr<SourceWatch> watch = SourceWatch::Create(scratch.path(), error);
  // Restored before any expectation, since reporting a failure and the later tests may need
  // descriptors. The hard limit was left alone, so the soft one can be raised again.
  setrlimit(RLIMIT_NOFILE, &before);
  EXPECT_EQ(watch, nullptr);
  EXPECT_EQ(error, "cannot watch the sources: Too many open files");
}

// What lies outside the issue's folder is not the issue's, even through a
// link inside it; a folder removed is a change like any.
TEST(SourceWatch, WatchesTheFoldersOfTheIssueAlone) {
  TempDir scratch;
  std::filesystem::create_directories(scratch.File("issue/SECTION1"));
  std::filesystem::create_directories(scratch.File("elsewhere"));
  std::filesystem::create_directory_symlink(scratch.File("elsewhere"), scratch.File("issue/LINKED"));
  std::string error;
  const std::unique_ptr<SourceWatch> watch = SourceWatch::Create(scratch.File("issue"), error);
  ASSERT_NE(watch, nullptr) << error;
  scratch.Write("elsewhere/ITEM.TXT", "text");
  EXPECT_FALSE(watch->WaitForChange(50));
  std::filesystem::remove(scratch.File("issue/SECTION1"));
  EXPECT_TRUE(watch->WaitForChange(2000));
}

// The inotify watches this process holds, as the kernel lists them.
int InotifyWatches() {
  int watches = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fdinfo")) {
    std::ifstream info(entry.path());
    // The kernel writes one such line per watch for an inotify descriptor; other descriptors add
    // nothing.
    for (std::string line; std::getline(info, line);) watches += line.starts_with("inotify wd:") ? 1 : 0;
  }
  return watches;
}

// An issue has a folder per section: a tree of far more folders is watched
// only as far as an issue's would be, so it cannot take all the watches.
TEST(SourceWatch, WatchesAtMostAnIssuesWorthOfFolders) {
  TempDir scratch;
  for (int folder = 0; folder < 300; ++folder) std::filesystem::create_directory(scratch.File(std::to_string(folder)));
  // Only the difference counts, so watches held elsewhere in the process do not disturb the
  // result.
  const int before = InotifyWatches();
  std::string error;
  const std::unique_ptr<SourceWatch> watch = SourceWatch::Create(scratch.path(), error);
  ASSERT_NE(watch, nullptr) << error;
  EXPECT_EQ(InotifyWatches() - before, 1 + 256) << "the issue's folder and 256 inside it";
}
}  // namespace
