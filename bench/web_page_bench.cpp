// What the web page costs in headless chromium (web_page_bench.mjs measures
// it through the DevTools protocol): its bytes, the time from load to the
// program's first frame, the page's CPU idle on the title, in the menu and
// in an article, and a key's CPU and time until the canvas shows it. Only
// where the web page was built.
#include <benchmark/benchmark.h>

#ifdef ORM_WEB_PAGE
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "goal_verdicts.h"

namespace {
// The goals: the page's bytes, plain and gzipped; load to the first frame;
// idle on the title and in an article, no wake-up of the program at all
// (the CPU counters then show only what the browser does, the measuring
// included); the menu at most a tenth above the browser's floor (a page
// putting one text cell as often), with no yield while it waits on its
// spinner's timer; the program's work for a key until its change is put on
// the canvas (the next animation frame follows).
constexpr double kPageBytesGoal = 1.5e6, kPageGzipBytesGoal = 400e3;
constexpr double kLoadToFirstFrameMsGoal = 150;
constexpr double kIdleWaitsPerSecondGoal = 0;
constexpr double kKeyWorkMsGoal = 2;
constexpr double kMenuToFloorCpuGoal = 1.1;
constexpr double kMenuYieldsPerSecondGoal = 0;

std::string Output(const std::string& command) {
  std::string text;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, got);
  return text;
}

void WebPage(benchmark::State& state) {
  const std::string command = std::string("'") + ORM_NODE + "' --experimental-websocket '" + ORM_SOURCE_DIR +
                              "/bench/web_page_bench.mjs' '" + ORM_WEB_PAGE + "'";
  for (auto _ : state) {
    const nlohmann::json figures = nlohmann::json::parse(Output(command), nullptr, false);
    if (figures.is_discarded()) {
      state.SkipWithError("the page's benchmark in chromium gave no figures");
      return;
    }
    state.counters["page_bytes"] = figures["page_bytes"];
    state.counters["page_gzip_bytes"] = figures["page_gzip_bytes"];
    state.counters["load_to_first_frame_ms"] = figures["load_to_first_frame_ms"];
    state.counters["first_load_to_first_frame_ms"] = figures["first_load_to_first_frame_ms"];
    for (const char* screen : {"title", "menu", "article", "floor"}) {
      state.counters[std::string(screen) + "_renderer_cpu_percent"] = figures[screen]["renderer_cpu_percent"];
      state.counters[std::string(screen) + "_browser_cpu_percent"] = figures[screen]["browser_cpu_percent"];
      state.counters[std::string(screen) + "_main_thread_cpu_percent"] = figures[screen]["main_thread_cpu_percent"];
      state.counters[std::string(screen) + "_frames_per_second"] = figures[screen]["frames_per_second"];
      state.counters[std::string(screen) + "_waits_per_second"] = figures[screen]["waits_per_second"];
      state.counters[std::string(screen) + "_yields_per_second"] = figures[screen]["yields_per_second"];
    }
    state.counters["menu_to_floor_cpu"] = figures["menu_to_floor_cpu"];
    const nlohmann::json& key = figures["key"];
    state.counters["key_main_thread_cpu_ms"] = key["main_thread_cpu_ms_median"];
    state.counters["key_to_put_image_ms"] = key["key_to_put_image_ms_median"];
    state.counters["key_to_next_animation_frame_ms"] = key["key_to_next_animation_frame_ms_median"];
    state.SetLabel(Verdicts({
        {"page_bytes", figures["page_bytes"], kPageBytesGoal},
        {"page_gzip_bytes", figures["page_gzip_bytes"], kPageGzipBytesGoal},
        {"load_to_first_frame_ms", figures["load_to_first_frame_ms"], kLoadToFirstFrameMsGoal},
        {"title_waits_per_second", figures["title"]["waits_per_second"], kIdleWaitsPerSecondGoal},
        {"article_waits_per_second", figures["article"]["waits_per_second"], kIdleWaitsPerSecondGoal},
        {"menu_to_floor_cpu", figures["menu_to_floor_cpu"], kMenuToFloorCpuGoal},
        {"menu_yields_per_second", figures["menu"]["yields_per_second"], kMenuYieldsPerSecondGoal},
        {"key_to_put_image_ms", key["key_to_put_image_ms_median"], kKeyWorkMsGoal},
    }));
  }
}
BENCHMARK(WebPage)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace
#endif
