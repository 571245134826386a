// What the reader costs on the terminal and the window host while nothing
// it does needs the CPU: the start-up fade and the idle menu. The figures
// are the reader process's own, over an interval: CPU time (the kernel's
// run time of its threads), wake-ups (their voluntary context switches) and
// frames drawn (write calls: the terminal host writes a frame in one, and
// the window host's frame goes to the X server in one flush). The window is
// a real X window on Xvfb; full screen, it is the 4:3 picture on a display
// of 1920x1080 under a window manager, and the X server's CPU time is given
// beside the reader's, so that no cost is only moved out of sight. Each
// figure with a goal is printed with it in the row's label, and whether it
// was met.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "goal_verdicts.h"
#include "pc/clock.h"
#include "sample_issue.h"
#include "support/child_process.h"
#include "xvfb_display.h"

namespace {
using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The fade: 64 steps of two retraces each.
constexpr double kFadeSeconds = 128.0 * static_cast<double>(kFramePeriodUs) / 1e6;
// The fade is measured from this long after the start, past the host's
// start-up, for a second; the run must then still be fading.
constexpr milliseconds kFadeMeasureFrom{600}, kFadeMeasureFor{1000};
constexpr milliseconds kPastTheFade{2600};
constexpr milliseconds kIdleSettle{1000};
constexpr std::chrono::seconds kIdleFor{10};

// The goals: the fade costs at most this much of a core and this many
// wake-ups; the idle menu wakes the process at most this often for each
// frame it draws, and costs at most its host's share of a core.
constexpr double kFadeCpuPercentGoal = 2.0;
constexpr double kFadeWakeupsGoal = 300;
constexpr double kIdleWakeupsPerFrameGoal = 1.2;
constexpr double kIdleCpuPercentTerminalGoal = 0.35, kIdleCpuPercentWindowGoal = 0.75;
// Full screen at 1920x1080 the 4:3 picture is 1440x1080, sampled sharp.
constexpr double kIdleCpuPercentFullScreenGoal = 0.5;

struct ProcessSample {
  SteadyClock::time_point at;
  double cpu_seconds = 0;
  long wakeups = 0;
  long writes = 0;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

long FieldAfter(const std::string& text, const std::string& name) {
  const auto at = text.find(name);
  return at == std::string::npos ? 0 : std::stol(text.substr(at + name.size()));
}

// The sums over the process's threads.
ProcessSample Sample(pid_t pid) {
  ProcessSample sample;
  sample.at = SteadyClock::now();
  const std::string process = "/proc/" + std::to_string(pid);
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(process + "/task", error)) {
    std::istringstream schedstat(ReadText(task.path().string() + "/schedstat"));
    uint64_t run_ns = 0;
    schedstat >> run_ns;
    sample.cpu_seconds += static_cast<double>(run_ns) / 1e9;
    sample.wakeups += FieldAfter(ReadText(task.path().string() + "/status"), "voluntary_ctxt_switches:");
  }
  sample.writes = FieldAfter(ReadText(process + "/io"), "syscw:");
  return sample;
}

struct Interval {
  double seconds, cpu_percent, wakeups_per_second, writes_per_second;
};
Interval Between(const ProcessSample& from, const ProcessSample& to) {
  const double seconds = std::chrono::duration<double>(to.at - from.at).count();
  return {seconds, 100.0 * (to.cpu_seconds - from.cpu_seconds) / seconds,
          static_cast<double>(to.wakeups - from.wakeups) / seconds,
          static_cast<double>(to.writes - from.writes) / seconds};
}

enum class HostKind { Terminal, Window, FullScreen };

// Whether the display has a window manager up, which full screen needs.
bool WindowManagerUp(const window_test::XvfbDisplay& display) {
  return RunToEnd({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, {{"DISPLAY", display.Name()}}, ".",
                  std::chrono::seconds(5))
             .out.find("window id") != std::string::npos;
}

// A display of 1280x1024 for the window; of 1920x1080 under openbox for full screen.
const window_test::XvfbDisplay* Display(std::string& why_not, HostKind kind = HostKind::Window) {
  static std::string why, wide_why;
  static const std::unique_ptr<window_test::XvfbDisplay> display = window_test::XvfbDisplay::Start(why);
  static const std::unique_ptr<window_test::XvfbDisplay> wide =
      window_test::XvfbDisplay::Start(wide_why, {}, "1920x1080");
  static std::unique_ptr<ChildProcess> window_manager;
  if (kind != HostKind::FullScreen) {
    why_not = why;
    return display.get();
  }
  if (!wide) {
    why_not = wide_why;
    return nullptr;
  }
  if (!window_manager) {
    window_manager = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                                    EnvironmentChanges{{"DISPLAY", wide->Name()}}, ".");
    for (int wait = 0; wait < 100 && !WindowManagerUp(*wide); ++wait) std::this_thread::sleep_for(milliseconds(50));
  }
  if (!WindowManagerUp(*wide)) {
    why_not = "no window manager (openbox) came up for full screen";
    return nullptr;
  }
  return wide.get();
}

// The reader as a child on a terminal of 80x25 (a pty whose output is read
// and dropped) or on the X display.
class ReaderProcess {
 public:
  ReaderProcess(HostKind kind, const std::vector<std::string>& options, const std::string& display)
      : kind_(kind) {
    std::vector<std::string> arguments = {ORM_READER_PLAIN_BINARY,
                                          kind == HostKind::Terminal ? "--host=terminal" : "--host=window",
                                          "-C", SampleIssueDirectory()};
    if (kind == HostKind::FullScreen) arguments.push_back("--fullscreen");
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    started_ = SteadyClock::now();
    if (kind == HostKind::Terminal) {
      winsize size{};
      size.ws_row = 25;
      size.ws_col = 80;
      pid_ = forkpty(&master_, nullptr, nullptr, &size);
      if (pid_ == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("COLORTERM", "truecolor", 1);
        execv(argv[0], argv.data());
        _exit(127);
      }
      terminal_ = std::thread([this] { Drain(); });
    } else {
      pid_ = fork();
      if (pid_ == 0) {
        const int null_fd = open("/dev/null", O_RDWR);
        dup2(null_fd, STDIN_FILENO);
        dup2(null_fd, STDOUT_FILENO);
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        execv(argv[0], argv.data());
        _exit(127);
      }
    }
  }
  ~ReaderProcess() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGTERM);
      Wait();
    }
    stop_ = true;
    if (terminal_.joinable()) terminal_.join();
    if (master_ >= 0) close(master_);
  }
  ReaderProcess(const ReaderProcess&) = delete;
  ReaderProcess& operator=(const ReaderProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool Running() { return !ended_ && waitpid(pid_, nullptr, WNOHANG) == 0; }
  void SleepUntil(milliseconds since_start) const { std::this_thread::sleep_until(started_ + since_start); }
  double SecondsRunning() const { return std::chrono::duration<double>(SteadyClock::now() - started_).count(); }
  // The exit status; the child's whole usage is in usage().
  int Wait() {
    int status = 0;
    wait4(pid_, &status, 0, &usage_);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const rusage& usage() const { return usage_; }
  // Enter, as a person types it.
  bool PressEnter(const window_test::XvfbDisplay* display) {
    if (kind_ == HostKind::Terminal) return write(master_, "\r", 1) == 1;
    const Finished search =
        window_test::XdoTool(*display, {"search", "--sync", "--onlyvisible", "--name", "^ormnews"});
    if (search.status != 0) return false;
    const std::string window = search.out.substr(0, search.out.find('\n'));
    return window_test::XdoTool(*display, {"windowfocus", "--sync", window}).status == 0 &&
           window_test::XdoTool(*display, {"key", "Return"}).status == 0;
  }

 private:
  void Drain() {
    char buffer[65536];
    while (!stop_) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 20) > 0 && read(master_, buffer, sizeof buffer) <= 0) {
        std::this_thread::sleep_for(milliseconds(20));
      }
    }
  }

  HostKind kind_;
  pid_t pid_ = -1;
  int master_ = -1;
  bool ended_ = false;
  std::atomic<bool> stop_ = false;
  std::thread terminal_;
  SteadyClock::time_point started_;
  rusage usage_{};
};

bool NeedDisplay(benchmark::State& state, HostKind kind, std::string& display) {
  if (kind == HostKind::Terminal) return true;
  std::string why_not;
  const window_test::XvfbDisplay* xvfb = Display(why_not, kind);
  if (xvfb == nullptr) {
    state.SkipWithError(why_not.c_str());
    return false;
  }
  display = xvfb->Name();
  return true;
}

double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The X server the window host draws through; none for the terminal.
pid_t XServerPid(HostKind kind) {
  if (kind == HostKind::Terminal) return -1;
  std::string why_not;
  const window_test::XvfbDisplay* display = Display(why_not, kind);
  return display != nullptr ? display->Pid() : -1;
}

// The X server's share of a core over the interval, as a counter and for
// the label: what drawing the reader's frames costs it.
std::string XServerFigure(benchmark::State& state, pid_t server, const ProcessSample& from,
                          const ProcessSample& to) {
  if (server <= 0) return "";
  const double cpu_percent = Between(from, to).cpu_percent;
  state.counters["x_server_cpu_percent"] = cpu_percent;
  char figure[64];
  std::snprintf(figure, sizeof figure, "; X server %.2f %% of a core", cpu_percent);
  return figure;
}

// From the first step of the fade to the title picture: an empty key script
// ends the run when the title picture first looks for a key.
void StartUpFade(benchmark::State& state, HostKind kind) {
  std::string display;
  if (!NeedDisplay(state, kind, display)) return;
  for (auto _ : state) {
    ReaderProcess reader(kind, {"--keys="}, display);
    const pid_t server = XServerPid(kind);
    reader.SleepUntil(kFadeMeasureFrom);
    const ProcessSample from = Sample(reader.pid()), server_from = Sample(server);
    reader.SleepUntil(kFadeMeasureFrom + kFadeMeasureFor);
    const ProcessSample to = Sample(reader.pid()), server_to = Sample(server);
    const int status = reader.Wait();
    const double run_seconds = reader.SecondsRunning();
    // The measured second lies in the fade only if the host took no longer
    // than that to start.
    if (status != 124 || run_seconds > kFadeSeconds + 0.001 * static_cast<double>(kFadeMeasureFrom.count()) + 0.3) {
      state.SkipWithError(("the reader did not fade and wait at the title picture in time (status " +
                           std::to_string(status) + ", " + std::to_string(run_seconds) + " s)")
                              .c_str());
      return;
    }
    const Interval fade = Between(from, to);
    state.counters["cpu_percent"] = fade.cpu_percent;
    state.counters["wakeups_per_second"] = fade.wakeups_per_second;
    state.counters["fade_wakeups"] = fade.wakeups_per_second * kFadeSeconds;
    state.counters["whole_run_cpu_s"] = CpuSeconds(reader.usage());
    state.counters["whole_run_wakeups"] = static_cast<double>(reader.usage().ru_nvcsw);
    state.counters["whole_run_s"] = run_seconds;
    state.SetLabel(Verdicts({{"cpu_percent", fade.cpu_percent, kFadeCpuPercentGoal},
                             {"fade_wakeups", fade.wakeups_per_second * kFadeSeconds, kFadeWakeupsGoal}}) +
                   XServerFigure(state, server, server_from, server_to));
  }
}
BENCHMARK_CAPTURE(StartUpFade, Terminal, HostKind::Terminal)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(StartUpFade, Window, HostKind::Window)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(StartUpFade, FullScreen4x3At1920x1080, HostKind::FullScreen)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The menu after Enter on the title picture, touched by nothing; its
// spinner turns 40 times a second.
void IdleMenu(benchmark::State& state, HostKind kind) {
  std::string display;
  if (!NeedDisplay(state, kind, display)) return;
  std::string why_not;
  for (auto _ : state) {
    ReaderProcess reader(kind, {}, display);
    const pid_t server = XServerPid(kind);
    reader.SleepUntil(kPastTheFade);
    if (!reader.PressEnter(kind != HostKind::Terminal ? Display(why_not, kind) : nullptr)) {
      state.SkipWithError("Enter could not be typed");
      return;
    }
    std::this_thread::sleep_for(kIdleSettle);
    const ProcessSample from = Sample(reader.pid()), server_from = Sample(server);
    std::this_thread::sleep_for(kIdleFor);
    const ProcessSample to = Sample(reader.pid()), server_to = Sample(server);
    if (!reader.Running()) {
      state.SkipWithError("the reader ended before it idled in the menu");
      return;
    }
    const Interval idle = Between(from, to);
    state.counters["cpu_percent"] = idle.cpu_percent;
    state.counters["wakeups_per_second"] = idle.wakeups_per_second;
    state.counters["frames_per_second"] = idle.writes_per_second;
    // Wake-ups with no frame drawn at all are too many for any goal.
    const double wakeups_per_frame =
        idle.writes_per_second > 0   ? idle.wakeups_per_second / idle.writes_per_second
        : idle.wakeups_per_second > 0 ? std::numeric_limits<double>::infinity()
                                      : 0;
    const double cpu_goal = kind == HostKind::Terminal ? kIdleCpuPercentTerminalGoal
                            : kind == HostKind::Window ? kIdleCpuPercentWindowGoal
                                                       : kIdleCpuPercentFullScreenGoal;
    state.counters["wakeups_per_frame"] = wakeups_per_frame;
    state.SetLabel(Verdicts({{"wakeups_per_frame", wakeups_per_frame, kIdleWakeupsPerFrameGoal},
                             {"cpu_percent", idle.cpu_percent, cpu_goal}}) +
                   XServerFigure(state, server, server_from, server_to));
  }
}
BENCHMARK_CAPTURE(IdleMenu, Terminal, HostKind::Terminal)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(IdleMenu, Window, HostKind::Window)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(IdleMenu, FullScreen4x3At1920x1080, HostKind::FullScreen)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
}  // namespace
