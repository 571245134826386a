// What the web page costs, in headless chromium through the DevTools
// protocol: its size, the time from load to the program's first frame, the
// CPU of the page idle on the title, in the menu and in an article (with
// the frames drawn and the waits that gave the browser control back), the
// menu against the browser's floor (a page that puts one text cell of the
// same canvas as often as the menu's spinner turns, in the same browser),
// and what a key costs until the canvas changes. Prints one JSON object.
//   node --experimental-websocket web_page_bench.mjs PAGE
import { readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { pathToFileURL } from "node:url";
import { Chromium, Keys, TypeKey } from "../tests/web/chromium.mjs";

const page = process.argv[2];
const kIdleForMs = 5000;
const kSettleMs = 1000;
const kKeyPresses = 20;
const kLoads = 6;
const kFloorRounds = 3;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// CPU seconds of the page's renderer process (all its threads), of the
// browser's processes together (renderer, browser and GPU), and of the
// page's main thread as the page's own tasks.
async function Cpu(browser) {
  const { processInfo } = await browser.Send("SystemInfo.getProcessInfo", {}, null);
  const renderer = processInfo.filter((p) => p.type === "renderer").reduce((sum, p) => sum + p.cpuTime, 0);
  const all = processInfo.reduce((sum, p) => sum + p.cpuTime, 0);
  const { metrics } = await browser.Send("Performance.getMetrics");
  const task = metrics.find((m) => m.name === "TaskDuration").value;
  return { renderer, all, task };
}

// What the page shown costs while nobody types; the reader's own counts
// where the page is the reader's.
async function Idle(browser) {
  await sleep(kSettleMs);
  const counts = "window.ormnewsFigures ? [ormnewsFigures.frames, ormnewsFigures.waits, ormnewsFigures.yields] : [0, 0, 0]";
  const [frames, waits, yields] = await browser.Evaluate(counts);
  const before = await Cpu(browser);
  await sleep(kIdleForMs);
  const after = await Cpu(browser);
  const [framesAfter, waitsAfter, yieldsAfter] = await browser.Evaluate(counts);
  const seconds = kIdleForMs / 1000;
  return {
    renderer_cpu_percent: (100 * (after.renderer - before.renderer)) / seconds,
    browser_cpu_percent: (100 * (after.all - before.all)) / seconds,
    main_thread_cpu_percent: (100 * (after.task - before.task)) / seconds,
    frames_per_second: (framesAfter - frames) / seconds,
    waits_per_second: (waitsAfter - waits) / seconds,
    yields_per_second: (yieldsAfter - yields) / seconds,
  };
}

// The floor: the least a page can do that shows what the menu shows
// changing, one 9x16 cell of a 720x400 canvas put 40 times a second.
const kFloorPage = `<!DOCTYPE html><html><body style="margin:0;background:#000">
<canvas id="screen" width="720" height="400"></canvas><script>
const context = document.getElementById("screen").getContext("2d", { alpha: false });
const cell = context.createImageData(9, 16);
let turn = 0;
setInterval(() => {
  cell.data.fill(++turn % 2 ? 170 : 85);
  context.putImageData(cell, 36, 16);
}, 25);
</script></body></html>`;

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const bytes = readFileSync(page);
const figures = { page_bytes: bytes.length, page_gzip_bytes: gzipSync(bytes, { level: 9 }).length };

const browser = await Chromium.Launch({ width: 1100, height: 760 });
try {
  await browser.Send("Performance.enable");
  const floorUrl = `data:text/html;base64,${Buffer.from(kFloorPage).toString("base64")}`;
  await browser.Open(floorUrl);
  figures.floor = await Idle(browser);
  // The first load in a new browser, and the median of the loads after it.
  // performance.now() counts from the navigation's start.
  const firstFrameMs = [], readyMs = [];
  for (let load = 0; load < kLoads; ++load) {
    await browser.Open(pathToFileURL(page).href);
    await browser.Until("ormnewsFigures.firstFrameMs !== null");
    firstFrameMs.push(await browser.Evaluate("ormnewsFigures.firstFrameMs"));
    readyMs.push(await browser.Evaluate("ormnewsFigures.readyMs"));
  }
  figures.first_load_to_first_frame_ms = firstFrameMs[0];
  figures.load_to_first_frame_ms = Median(firstFrameMs.slice(1));
  figures.runtime_ready_ms = Median(readyMs.slice(1));
  // The title stays once its fade is over (1.83 s).
  await sleep(2000);
  figures.title = await Idle(browser);
  await TypeKey(browser, Keys.Enter);
  figures.menu = await Idle(browser);
  await TypeKey(browser, Keys.Enter);
  figures.article = await Idle(browser);
  // The menu against the floor, taken in turns so that what else the
  // machine does falls on both alike.
  const floorPercent = [], menuPercent = [];
  for (let round = 0; round < kFloorRounds; ++round) {
    await browser.Open(floorUrl);
    floorPercent.push((await Idle(browser)).browser_cpu_percent);
    await browser.Open(pathToFileURL(page).href);
    await sleep(2000);
    await TypeKey(browser, Keys.Enter);
    menuPercent.push((await Idle(browser)).browser_cpu_percent);
  }
  figures.floor.browser_cpu_percent_rounds = floorPercent;
  figures.menu.browser_cpu_percent_rounds = menuPercent;
  figures.menu_to_floor_cpu = menuPercent.reduce((a, b) => a + b) / floorPercent.reduce((a, b) => a + b);
  await browser.Open(pathToFileURL(page).href);
  await sleep(2000);
  await TypeKey(browser, Keys.Enter);
  await TypeKey(browser, Keys.Enter);

  // Keys in the article, one at a time: the page's CPU for each and the
  // time until its change is on the canvas.
  await browser.Evaluate("ormnewsFigures.keyWorkMs = []; ormnewsFigures.keyToCanvasMs = []");
  const taskMs = [];
  for (let i = 0; i < kKeyPresses; ++i) {
    const before = await Cpu(browser);
    await TypeKey(browser, Keys.Down);
    await sleep(150);
    const after = await Cpu(browser);
    taskMs.push(1000 * (after.task - before.task));
  }
  const toShow = await browser.Evaluate("ormnewsFigures.keyWorkMs");
  const toFrame = await browser.Evaluate("ormnewsFigures.keyToCanvasMs");
  figures.key = {
    presses: kKeyPresses,
    shown: toShow.length,
    main_thread_cpu_ms_median: Median(taskMs),
    main_thread_cpu_ms_max: Math.max(...taskMs),
    key_to_put_image_ms_median: Median(toShow),
    key_to_put_image_ms_max: Math.max(...toShow),
    key_to_next_animation_frame_ms_median: Median(toFrame),
    key_to_next_animation_frame_ms_max: Math.max(...toFrame),
  };
} finally {
  await browser.Close();
}
console.log(JSON.stringify(figures, null, 2));
