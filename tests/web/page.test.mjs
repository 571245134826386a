// The page in headless chromium, typed at through the DevTools protocol as
// a person types, against the native reader's screenshots of the same
// moments: pixel for pixel. One browser serves every check.
//   ORM_PAGE, ORM_READER_BINARY, ORM_TOOL_BINARY, ORM_SOURCE_DIR
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync, cpSync, truncateSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { Chromium, Keys, TypeKey } from "./chromium.mjs";

const page = process.env.ORM_PAGE;
const reader = process.env.ORM_READER_BINARY;
const tool = process.env.ORM_TOOL_BINARY;
const sources = process.env.ORM_SOURCE_DIR;
const kSpinnerPhases = 14;  // the menu's idle spinner turns every 25 ms

// On a French (AZERTY) layout the key where US keyboards have Q types 'a'.
const kAzertyA = { code: "KeyQ", key: "a", keyCode: 65 };

let work, browser;

// Runs the native reader headless on an issue with a key script that takes
// screenshots; returns what it wrote on standard output.
function Native(directory, script, extra = []) {
  const run = spawnSync(reader, ["--host=headless", "-C", directory, `--keys=${script}`, ...extra],
                        { encoding: "utf8" });
  if (run.error) throw run.error;
  return run;
}

function Png(name) {
  return readFileSync(join(work, name)).toString("base64");
}

// Shots of the menu in every phase of its spinner, from the moment a key
// script's `then` has been typed.
function MenuPhases(prefix) {
  const names = [];
  for (let i = 0; i < 2 * kSpinnerPhases; ++i) names.push(`${prefix}${i}.png`);
  return names;
}
function MenuShots(names) {
  return names.map((name) => `shot:${join(work, name)}`).join(" wait:25 ");
}

// Waits until the canvas holds exactly one of the pictures; says how near
// it came if it never does.
async function ExpectCanvas(names, what) {
  const pngs = JSON.stringify(names.map(Png));
  const verdict = await browser.Evaluate(`ormnewsTestCanvas(${pngs}, 10000)`);
  assert.equal(verdict.differing, 0, `${what}: ${verdict.differing} pixels differ ` +
               `(canvas ${verdict.canvas}, picture ${verdict.picture})`);
}

// Types as a person does who waits for the screen to answer before the
// next key (the reader empties its keyboard buffer where the original
// does): until nothing has been drawn for a while, or the menu's spinner
// shows it is waiting.
async function Type(...keys) {
  for (const key of keys) {
    await TypeKey(browser, key);
    await browser.Evaluate(`ormnewsTestSettle()`);
  }
}

// The page's side of the comparison: decodes the PNGs as they are (no colour
// management) and compares them with the VGA's pixels until one is the same.
// And how the shown canvas draws those: its size beside the stage's, and
// its pixels that are not sharp samples of the VGA's (one inside a VGA pixel
// has its colour, one straddling two lies between theirs), or square, not
// the VGA's pixels repeated by whole numbers.
const kCompare = `
window.ormnewsTestSettle = async () => {
  const start = performance.now();
  let frames = ormnewsFigures.frames, since = start;
  while (performance.now() - since < 150 && performance.now() - start < 700) {
    await new Promise((resolve) => setTimeout(resolve, 10));
    if (ormnewsFigures.frames !== frames) {
      frames = ormnewsFigures.frames;
      since = performance.now();
    }
  }
};
window.ormnewsTestShown = async (aspect) => {
  const button = document.getElementById("aspect");
  if ((button.textContent === "Square") !== (aspect === "square")) button.click();
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const vga = document.getElementById("vga"), screen = document.getElementById("screen");
  const source = vga.getContext("2d").getImageData(0, 0, vga.width, vga.height).data;
  const shown = screen.getContext("2d").getImageData(0, 0, screen.width, screen.height).data;
  const straddle = (i, n, m) => [Math.floor(i * m / n), Math.floor(((i + 1) * m - 1) / n)];
  let unsharp = 0, offWhole = 0;
  for (let y = 0; y < screen.height; ++y) {
    const rows = straddle(y, screen.height, vga.height);
    for (let x = 0; x < screen.width; ++x) {
      const columns = straddle(x, screen.width, vga.width);
      const at = (y * screen.width + x) * 4;
      const nearest = (Math.floor(y * vga.height / screen.height) * vga.width +
                       Math.floor(x * vga.width / screen.width)) * 4;
      for (let c = 0; c < 3; ++c) {
        let low = 255, high = 0;
        for (const row of rows) {
          for (const column of columns) {
            const value = source[(row * vga.width + column) * 4 + c];
            low = Math.min(low, value);
            high = Math.max(high, value);
          }
        }
        if (shown[at + c] < low - 2 || shown[at + c] > high + 2) ++unsharp;
        if (shown[at + c] !== source[nearest + c]) ++offWhole;
      }
    }
  }
  const stage = document.getElementById("stage"), box = screen.getBoundingClientRect();
  return { width: box.width, height: box.height, stageWidth: stage.clientWidth, stageHeight: stage.clientHeight,
           canvasWidth: screen.width, canvasHeight: screen.height, vgaWidth: vga.width, vgaHeight: vga.height,
           unsharp, offWhole, remembered: localStorage.getItem("ormnews.aspect") };
};
// The shown canvas's mean brightness, with the tube's look on or off.
window.ormnewsTestBrightness = async (crt) => {
  const button = document.getElementById("crt");
  if ((button.getAttribute("aria-pressed") === "true") !== crt) button.click();
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const screen = document.getElementById("screen");
  const shown = screen.getContext("2d").getImageData(0, 0, screen.width, screen.height).data;
  let sum = 0;
  for (let i = 0; i < shown.length; i += 4) sum += shown[i] + shown[i + 1] + shown[i + 2];
  return { mean: sum / (shown.length / 4 * 3), remembered: localStorage.getItem("ormnews.crt") };
};
window.ormnewsTestCanvas = async (pngs, timeoutMs) => {
  const pictures = [];
  for (const png of pngs) {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }),
                                           { colorSpaceConversion: "none", premultiplyAlpha: "none" });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    pictures.push(context.getImageData(0, 0, bitmap.width, bitmap.height));
  }
  const screen = document.getElementById("vga");
  const end = performance.now() + timeoutMs;
  let best = { differing: Infinity };
  for (;;) {
    const shown = screen.getContext("2d").getImageData(0, 0, screen.width, screen.height);
    for (const picture of pictures) {
      let differing = 0;
      if (picture.width !== shown.width || picture.height !== shown.height) {
        differing = picture.width * picture.height;
      } else {
        for (let i = 0; i < shown.data.length; i += 4) {
          if (shown.data[i] !== picture.data[i] || shown.data[i + 1] !== picture.data[i + 1] ||
              shown.data[i + 2] !== picture.data[i + 2]) ++differing;
        }
      }
      if (differing < best.differing) {
        best = { differing, canvas: shown.width + "x" + shown.height,
                 picture: picture.width + "x" + picture.height };
      }
      if (differing === 0) return best;
    }
    if (performance.now() > end) return best;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
};`;

before(async () => {
  work = mkdtempSync(join(tmpdir(), "ormnews-page-"));
  mkdirSync(join(work, "issue"));
  const packed = spawnSync(tool, ["pack", join(sources, "issue"), "-o", join(work, "issue", "NEWS0009.ORM")],
                           { encoding: "utf8" });
  assert.equal(packed.status, 0, packed.stderr);
  browser = await Chromium.Launch({ width: 1100, height: 760 });
  await browser.Open(pathToFileURL(page).href);
  await browser.Evaluate(kCompare);
});

after(async () => {
  await browser?.Close();
  if (work) rmSync(work, { recursive: true, force: true });
});

test("the page reads issue 9 as the native reader shows it, and ends with the slogan", async () => {
  const issue = join(work, "issue");
  const menu = MenuPhases("menu");
  const article = MenuPhases("back");
  const native = Native(issue, [
    `shot:${join(work, "title.png")}`, "Enter", MenuShots(menu),
    "Enter PgDn Down Down", `shot:${join(work, "article.png")}`, "Esc",
    "Right a", `shot:${join(work, "viewer.png")}`, "Esc",
    "Right Right Right Down Enter", `shot:${join(work, "second.png")}`, "Space Esc",
  ].join(" "), [`--screenshot=${join(work, "slogan.png")}`]);
  assert.equal(native.status, 0, native.stderr);

  await ExpectCanvas(["title.png"], "the title picture");
  await Type(Keys.Enter);
  await ExpectCanvas(menu, "the menu");
  await Type(Keys.Enter, Keys.PgDn, Keys.Down, Keys.Down);
  await ExpectCanvas(["article.png"], "an article after scrolling");
  await Type(Keys.Esc, Keys.Right, kAzertyA);
  await ExpectCanvas(["viewer.png"], "the article chosen by its hot letter on a French layout");
  await Type(Keys.Esc, Keys.Right, Keys.Right, Keys.Right, Keys.Down, Keys.Enter);
  await ExpectCanvas(["second.png"], "the gallery's second picture");
  await Type(Keys.Space, Keys.Esc);
  await ExpectCanvas(["slogan.png"], "the slogan");
  await browser.Until("ormnewsFigures.ended === 0");
  assert.match(await browser.Evaluate("document.getElementById('status').textContent"), /read again/);
  // The page never scrolled for the keys it gave the reader.
  assert.equal(await browser.Evaluate("window.scrollY + document.scrollingElement.scrollTop"), 0);

  await Type(Keys.Enter);
  await browser.Until("ormnewsFigures.runs === 2 && ormnewsFigures.ended === null");
  await ExpectCanvas(["title.png"], "the title, read again");
});

test("the shown picture is 4:3, fills the stage's height and is sharp; square shows the VGA's pixels by whole numbers", async () => {
  await ExpectCanvas(["title.png"], "the title picture");
  for (const [width, height] of [[1920, 1080], [1280, 800]]) {
    await browser.Send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: false });
    await browser.Until(`window.innerWidth === ${width} && window.innerHeight === ${height}`);
    const wide = await browser.Evaluate(`ormnewsTestShown("4:3")`);
    const what = `${width}x${height}: ${JSON.stringify(wide)}`;
    assert.ok(Math.abs(wide.width / wide.height / (4 / 3) - 1) < 0.005, what);
    assert.ok(Math.abs(wide.height - wide.stageHeight) <= 1, what);
    assert.equal(wide.unsharp, 0, what);
    assert.ok(wide.offWhole > 0, `${what}: the picture is not the VGA's pixels repeated`);
    assert.equal(wide.remembered, "4:3");

    const square = await browser.Evaluate(`ormnewsTestShown("square")`);
    const scale = Math.floor(Math.min(square.stageWidth / square.vgaWidth, square.stageHeight / square.vgaHeight));
    assert.equal(square.width, square.vgaWidth * scale, JSON.stringify(square));
    assert.equal(square.height, square.vgaHeight * scale, JSON.stringify(square));
    assert.equal(square.offWhole, 0, JSON.stringify(square));
    assert.equal(square.remembered, "square");
  }
  // The tube's look darkens the picture by its scanlines and mask, and is
  // remembered; off, the picture is as sharp as before.
  await browser.Evaluate(`ormnewsTestShown("4:3")`);
  const plain = await browser.Evaluate("ormnewsTestBrightness(false)");
  const tube = await browser.Evaluate("ormnewsTestBrightness(true)");
  assert.ok(tube.mean < plain.mean * 0.9 && tube.mean > plain.mean * 0.5, JSON.stringify({ plain, tube }));
  assert.equal(tube.remembered, "on");
  assert.equal((await browser.Evaluate("ormnewsTestBrightness(false)")).mean, plain.mean);
  assert.equal((await browser.Evaluate(`ormnewsTestShown("4:3")`)).unsharp, 0);
  await browser.Evaluate(`ormnewsTestShown("square")`);

  // Ctrl+F5 saves a screenshot too (where a desktop keeps Print Screen), and
  // the page says so; the page is not reloaded.
  const runs = await browser.Evaluate("ormnewsFigures.runs");
  await TypeKey(browser, { code: "F5", key: "F5", keyCode: 116, modifiers: 2 });
  await browser.Until(`/^Saved ormnews-\\d{3}\\.png/.test(document.getElementById("status").textContent)`);
  assert.equal(await browser.Evaluate("ormnewsFigures.runs"), runs);
  // Remembered when the page opens again.
  await browser.Open(pathToFileURL(page).href);
  await browser.Evaluate(kCompare);
  assert.equal(await browser.Evaluate(`document.getElementById("aspect").textContent`), "Square");
  await browser.Evaluate(`ormnewsTestShown("4:3")`);
  await browser.Send("Emulation.clearDeviceMetricsOverride");
});

test("a dropped issue is read in place of the carried one", async () => {
  const source = join(work, "crafted");
  cpSync(join(sources, "issue"), source, { recursive: true });
  const toml = readFileSync(join(source, "issue.toml"), "utf8")
    .replace('name = "Editorial"', 'name = "Letters"').replace('name = "Welcome aboard"', 'name = "Dear Orm"');
  writeFileSync(join(source, "issue.toml"), toml);
  const crafted = join(work, "dropped");
  mkdirSync(crafted);
  const packed = spawnSync(tool, ["pack", source, "-o", join(crafted, "NEWS0009.ORM")], { encoding: "utf8" });
  assert.equal(packed.status, 0, packed.stderr);
  const menu = MenuPhases("crafted");
  assert.equal(Native(crafted, `Enter ${MenuShots(menu)}`).status, 124);

  const file = join(crafted, "NEWS0009.ORM");
  const runs = await browser.Evaluate("ormnewsFigures.runs");
  for (const type of ["dragEnter", "dragOver", "drop"]) {
    await browser.Send("Input.dispatchDragEvent",
                       { type, x: 500, y: 300, data: { items: [], files: [file], dragOperationsMask: 1 } });
  }
  await browser.Until(`ormnewsFigures.runs === ${runs + 1}`);
  await ExpectCanvas(["title.png"], "the title of the dropped issue");
  await Type(Keys.Enter);
  await ExpectCanvas(menu, "the dropped issue's menu");
});

// Files given to the page through its "Open an issue…" button and by a drop.
async function Pick(file) {
  const { root } = await browser.Send("DOM.getDocument");
  const { nodeId } = await browser.Send("DOM.querySelector", { nodeId: root.nodeId, selector: "#file" });
  await browser.Send("DOM.setFileInputFiles", { nodeId, files: [file] });
}
async function Drop(file) {
  for (const type of ["dragEnter", "dragOver", "drop"]) {
    await browser.Send("Input.dispatchDragEvent",
                       { type, x: 500, y: 300, data: { items: [], files: [file], dragOperationsMask: 1 } });
  }
}

async function Reload() {
  await browser.Open(pathToFileURL(page).href);
  await browser.Evaluate(kCompare);
}

test("a picked or dropped file that is no issue leaves the issue being read as it was, and is named", async () => {
  const issue = join(work, "issue");
  assert.equal(Native(issue, `Enter Enter Down shot:${join(work, "kept1.png")} Down shot:${join(work, "kept2.png")}`)
    .status, 124);
  const folder = join(work, "not-issues");
  mkdirSync(folder);
  let seed = 9;
  const random = Buffer.alloc(100);
  for (let i = 0; i < random.length; ++i) random[i] = (seed = (seed * 1103515245 + 12345) % 2147483648) >> 16;
  const cases = [
    { name: "notes.txt", bytes: "These are the minutes of the club's last meeting.\n".repeat(40), why: /index gives no menu/ },
    { name: "title.png", bytes: readFileSync(join(sources, "docs", "screenshots", "title.png")), why: /index gives no menu/ },
    { name: "random.bin", bytes: random, why: /index gives no menu/ },
    { name: "empty.orm", bytes: "", why: /it is empty\.$/ },
  ];
  for (const c of cases) writeFileSync(join(folder, c.name), c.bytes);

  await Reload();
  await ExpectCanvas(["title.png"], "the title");
  await Type(Keys.Enter, Keys.Enter, Keys.Down);
  await ExpectCanvas(["kept1.png"], "an article");
  const runs = await browser.Evaluate("ormnewsFigures.runs");
  for (const c of cases) {
    for (const [how, give] of [["picked", Pick], ["dropped", Drop]]) {
      const refused = await browser.Evaluate("ormnewsFigures.refused");
      await give(join(folder, c.name));
      await browser.Until(`ormnewsFigures.refused === ${refused + 1}`);
      const sentence = await browser.Evaluate("document.getElementById('status').textContent");
      assert.ok(sentence.startsWith(`${c.name} is not an issue: `), `${how} ${c.name}: ${sentence}`);
      assert.match(sentence, c.why);
      assert.doesNotMatch(sentence, /ormtool|NEWS0009/);
      assert.equal(await browser.Evaluate("ormnewsFigures.runs"), runs, `${how} ${c.name} started a run`);
      await ExpectCanvas(["kept1.png"], `the article, after ${c.name} was ${how}`);
    }
  }
  await Type(Keys.Down);
  await ExpectCanvas(["kept2.png"], "the article, still read");
});

// The renderer's resident bytes and their peak, by process.
async function RendererMemory() {
  const { processInfo } = await browser.Send("SystemInfo.getProcessInfo", {}, null);
  return processInfo.filter((p) => p.type === "renderer").map((p) => {
    const status = readFileSync(`/proc/${p.id}/status`, "utf8");
    const kb = (field) => Number(new RegExp(`^${field}:\\s+(\\d+) kB`, "m").exec(status)[1]);
    return { pid: p.id, rss: kb("VmRSS") * 1024, peak: kb("VmHWM") * 1024 };
  });
}

// The renderer's peak above what it held before the file was picked, in
// bytes: the most of its processes.
async function PickPeak(file, what) {
  await Reload();
  await ExpectCanvas(["title.png"], "the title");
  await browser.Evaluate("ormnewsTestSettle()");
  const before = await RendererMemory();
  // The peak counts from here (a write of 5 to clear_refs resets it).
  for (const { pid } of before) writeFileSync(`/proc/${pid}/clear_refs`, "5");
  const runs = await browser.Evaluate("ormnewsFigures.runs");
  await Pick(file);
  await browser.Until(`ormnewsFigures.runs === ${runs + 1}`);
  await ExpectCanvas(["title.png"], `the title of ${what}`);
  const after = await RendererMemory();
  let rise = 0;
  for (const { pid, rss } of before) {
    const now = after.find((p) => p.pid === pid);
    if (now) rise = Math.max(rise, now.peak - rss);
  }
  return rise;
}

test("a 200 MB pick holds no more of the file than an issue can reach", async (t) => {
  const small = join(work, "issue", "NEWS0009.ORM");
  const big = join(work, "big.orm");
  writeFileSync(big, readFileSync(small));
  truncateSync(big, 200 * 1024 * 1024);
  const mb = (bytes) => (bytes / 1048576).toFixed(1);
  // What a run of the reader costs is the issue's; the 199 MB past it cost
  // nothing but their reading through (the margin is what a run varies by;
  // reading the whole file cost 383 MB). A run's own cost swings with the
  // browser's collections on a loaded machine, so a round that lands past
  // the margin is measured again, three rounds at most: a page that holds
  // the whole file is past it in every one.
  const rounds = [];
  for (let round = 0; round < 3; ++round) {
    const issueRise = await PickPeak(small, "the issue");
    const bigRise = await PickPeak(big, "the big file's issue");
    rounds.push(`${mb(bigRise)} MB for the 200 MB file, ${mb(issueRise)} MB for its issue alone`);
    t.diagnostic(`renderer peak: ${rounds.at(-1)}`);
    if (bigRise <= issueRise + 16 * 1048576) return;
  }
  assert.fail(`the 200 MB pick took more than its issue and the margin in every round: ${rounds.join("; ")}`);
});

// Opens the page at an address; a blank page first, so that only the
// fragment changing still loads the page anew.
async function OpenAt(fragment) {
  await browser.Open("about:blank");
  await browser.Open(pathToFileURL(page).href + fragment);
  await browser.Evaluate(kCompare);
}
const Address = () => browser.Evaluate("location.hash");
const Status = () => browser.Evaluate("document.getElementById('status').textContent");

test("a link opens its place, the address follows the reading, and a place the issue has not gives the menu", async () => {
  const issue = join(work, "issue");
  const down39 = Array(39).fill("Down").join(" ");
  assert.equal(Native(issue, `Enter Right Right Down Enter ${down39} shot:${join(work, "place40.png")} ` +
                             `Down shot:${join(work, "place41.png")}`).status, 124);
  assert.equal(Native(issue, `Enter Right Right Right Right Down Enter shot:${join(work, "picture2.png")}`).status, 124);
  const menu = MenuPhases("placemenu");
  assert.equal(Native(issue, `Enter ${MenuShots(menu)}`).status, 124);

  await OpenAt("#3.2.40");
  await ExpectCanvas(["place40.png"], "#3.2.40");
  assert.equal(await Address(), "#3.2.40");
  assert.equal(await Status(), "");
  const length = await browser.Evaluate("history.length");
  await Type(Keys.Down);
  await ExpectCanvas(["place41.png"], "a line further");
  await browser.Until("location.hash === '#3.2.41'");
  assert.equal(await browser.Evaluate("history.length"), length, "the address is replaced, not pushed");
  await Type(Keys.Esc);
  await browser.Until("location.hash === ''");

  await OpenAt("#5.2");
  await ExpectCanvas(["picture2.png"], "#5.2, the second picture");
  assert.equal(await Address(), "#5.2");

  for (const [fragment, said] of [["#3.9", "section 3 has 3 items"], ["#9.1", "it has 6 sections"],
                                  ["#3.2.900", "its article has"]]) {
    await OpenAt(fragment);
    await ExpectCanvas(menu, `${fragment}: the menu`);
    const sentence = await Status();
    assert.ok(sentence.startsWith(`this issue has no place ${fragment.slice(1)}: ${said}`), sentence);
    assert.match(sentence, /so the menu opens instead\.$/);
  }
});

test("after a reload the page offers the place it was left at, and goes there with one key", async () => {
  const issue = join(work, "issue");
  const down = Array(17).fill("Down").join(" ");
  assert.equal(Native(issue, `Enter Right Enter ${down} shot:${join(work, "left.png")}`).status, 124);
  assert.equal(Native(issue, `Enter Right Right Down Enter shot:${join(work, "article-3.2.png")}`).status, 124);
  await OpenAt("#2.1.18");
  await ExpectCanvas(["left.png"], "#2.1.18");
  await OpenAt("");
  await ExpectCanvas(["title.png"], "the title, on the next visit");
  await browser.Until("document.getElementById('status').textContent !== ''");
  assert.match(await Status(), /^Press R or click here to go on at 2\.1\.18, where you were\.$/);
  await TypeKey(browser, { code: "KeyR", key: "r", keyCode: 82 });
  await ExpectCanvas(["left.png"], "the place it was left at");
  assert.equal(await Address(), "#2.1.18");

  // Any other key declines: the title goes on as usual.
  await OpenAt("");
  await browser.Until("document.getElementById('status').textContent !== ''");
  await Type(Keys.Enter);
  assert.equal(await Status(), "");
  assert.equal(await Address(), "");

  // Where the page's storage is refused, nothing is kept and nothing said.
  await OpenAt("#2.1.18");
  await ExpectCanvas(["left.png"], "#2.1.18 again");
  const { identifier } = await browser.Send("Page.addScriptToEvaluateOnNewDocument", {
    source: `Object.defineProperty(window, "localStorage", { get() { throw new DOMException("refused", "SecurityError"); } });`,
  });
  await OpenAt("#3.2");
  await ExpectCanvas(["article-3.2.png"], "#3.2 with its storage refused");
  assert.equal(await Status(), "");
  assert.equal(await Address(), "#3.2");
  await browser.Send("Page.removeScriptToEvaluateOnNewDocument", { identifier });
  await OpenAt("");
  await browser.Until("document.getElementById('status').textContent !== ''");
  assert.match(await Status(), /go on at 2\.1\.18,/);
});

// A finger on the page, through touch events alone.
async function Touch(type, x, y) {
  await browser.Send("Input.dispatchTouchEvent",
                     { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
}
// The middle of a text cell of the screen, in CSS pixels.
async function CellPoint(column, row) {
  return browser.Evaluate(`(() => { const b = document.getElementById("screen").getBoundingClientRect();
    return { x: b.x + (${column} + 0.5) * b.width / 80, y: b.y + (${row} + 0.5) * b.height / 25 }; })()`);
}
async function TapCell(column, row) {
  const { x, y } = await CellPoint(column, row);
  await Touch("touchStart", x, y);
  await Touch("touchEnd");
}
async function TapKey(label) {
  const { x, y } = await browser.Evaluate(`(() => { const b = [...document.querySelectorAll("#keys button")]
    .find((k) => k.textContent === ${JSON.stringify(label)}).getBoundingClientRect();
    return { x: b.x + b.width / 2, y: b.y + b.height / 2 }; })()`);
  await Touch("touchStart", x, y);
  await Touch("touchEnd");
}
// A finger drawn up the screen by so many text rows, a row at a time.
async function SwipeUp(rows) {
  const from = await CellPoint(40, 20);
  const { y: rowHeight } = await browser.Evaluate(`({ y: document.getElementById("screen").getBoundingClientRect().height / 25 })`);
  await Touch("touchStart", from.x, from.y);
  for (let i = 1; i <= rows; ++i) await Touch("touchMove", from.x, from.y - i * rowHeight - 1);
  await Touch("touchEnd");
}
const Unmoved = () => browser.Evaluate("[scrollX, scrollY, visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop]");

// The menu bar's entries and a column inside each.
const kBar = [["Editorial", 6], ["Reader", 16], ["Writers", 25], ["Art", 32], ["Gallery", 38], ["Scene", 47]];
const kMostSwipeRows = 18;  // from row 20 of the screen to row 2

// A walk through the issue by fingers alone, step by step: the gesture,
// the keys it stands for (given to the native reader to take the same
// screens) and the screens it must show. The title passed, every section
// opened, every article of section 2 opened and swiped to its end, both
// pictures and the end; the key strip's Home and End once.
function TouchWalk() {
  const steps = [];
  const Step = (what, touch, keys, shots) => steps.push({ what, touch, keys: keys.trim(), shots });
  const Menu = (name) => MenuPhases(`walk-${name}-`);
  const Repeat = (count, key) => Array(count).fill(key).join(" ");
  Step("the title", null, "", ["walk-title.png"]);
  Step("the menu, after a tap on the title", () => TapCell(40, 12), "Enter", Menu("menu"));
  let section = 0;
  const Open = (to) => {
    const keys = to > section ? Repeat(to - section, "Right") : Repeat(section - to, "Left");
    section = to;
    Step(`${kBar[to][0]}'s list, after a tap on its name`, () => TapCell(kBar[to][1], 1), keys, Menu(kBar[to][0]));
  };
  for (const to of [2, 3, 4, 5, 0, 1]) Open(to);
  const articles = ["starting", "menu", "viewer", "mouse", "keycard"];
  articles.forEach((name, i) => {
    const item = i + 1;
    Step(`item ${item} of Reader, after a tap on it`, () => TapCell(16, 3 + item),
         `${Repeat(i === 0 ? 0 : 1, "Down")} Enter`, [`walk-${name}.png`]);
    // As many rows as the article has lines take it to its end, whatever
    // the window shows.
    let left = readFileSync(join(sources, "issue", "reader", `${name}.txt`), "utf8").split("\n").length;
    while (left > 0) {
      const rows = Math.min(kMostSwipeRows, left);
      left -= rows;
      Step(left ? `item ${item}, ${rows} lines on after a swipe` : `item ${item}'s end, after a swipe`,
           () => SwipeUp(rows), Repeat(rows, "Down"), [`walk-${name}-${left}.png`]);
    }
    steps.at(-1).end = `walk-${name}-end-key.png`;
    if (item === 1) {
      for (const key of ["Home", "End"]) {
        Step(`item 1, after the key strip's ${key}`, () => TapKey(key), key, [`walk-${name}-${key}.png`]);
      }
    }
    Step(`the menu, from item ${item}`, () => TapKey("Esc"), "Esc", Menu(`from-${name}`));
  });
  Open(4);
  Step("the title picture, after a tap on the Gallery's first item", () => TapCell(40, 4), "Enter", ["walk-picture1.png"]);
  Step("the menu, after a tap on the picture", () => TapCell(40, 12), "Enter", Menu("from-picture1"));
  Step("the second picture, after a tap on its item", () => TapCell(40, 5), "Down Enter", ["walk-picture2.png"]);
  Step("the menu, after a tap on the second picture", () => TapCell(40, 12), "Enter", Menu("from-picture2"));
  Step("the end, from the key strip", () => TapKey("Esc"), "Esc", ["walk-end.png"]);
  return steps;
}

// The native reader's screens of the walk. The last is the end's; after
// each swipe to an article's end, End changes nothing.
function NativeWalk(steps) {
  const script = [];
  for (const { keys, shots, end } of steps.slice(0, -1)) {
    script.push(keys);
    script.push(shots.length > 1 ? MenuShots(shots) : `shot:${join(work, shots[0])}`);
    if (end) script.push(`End shot:${join(work, end)}`);
  }
  script.push(steps.at(-1).keys);
  const run = Native(join(work, "issue"), script.filter((s) => s).join(" "),
                     [`--screenshot=${join(work, steps.at(-1).shots[0])}`]);
  assert.equal(run.status, 0, run.stderr);
  for (const { shots, end } of steps) {
    if (end) assert.ok(readFileSync(join(work, shots[0])).equals(readFileSync(join(work, end))), `${shots[0]} is not the end`);
  }
}

// The walk on the page, with the page never scrolled or zoomed.
async function Walk(steps, how, still) {
  for (const { what, touch, shots } of steps) {
    if (touch) await touch();
    // A gesture is read against the screen it lands on: the next one
    // waits until this one's screen is shown.
    await ExpectCanvas(shots, `${how}: ${what}`);
    assert.deepEqual(await Unmoved(), still, `${how}: the page scrolled or zoomed at ${what}`);
  }
  await browser.Until("ormnewsFigures.ended === 0");
}

test("on a phone, fingers alone read the issue, pixel for pixel, and the page never moves", async (t) => {
  const steps = TouchWalk();
  let since = performance.now();
  NativeWalk(steps);
  t.diagnostic(`the native walk: ${((performance.now() - since) / 1000).toFixed(1)} s`);

  try {
    await browser.Send("Emulation.setDeviceMetricsOverride", { width: 667, height: 375, deviceScaleFactor: 2, mobile: true });
    await browser.Send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    await OpenAt("");
    assert.equal(await browser.Evaluate(`matchMedia("(pointer: coarse)").matches`), true);
    const still = await Unmoved();
    assert.deepEqual(still, [0, 0, 1, 0, 0]);
    // The key strip is beside the screen, not over it.
    const [screen, keys] = await browser.Evaluate(`["screen", "keys"].map((id) => {
      const b = document.getElementById(id).getBoundingClientRect(); return [b.left, b.right, b.top, b.bottom]; })`);
    assert.ok(keys[0] >= screen[1] || keys[2] >= screen[3], `keys ${keys} over the screen ${screen}`);
    since = performance.now();
    await Walk(steps, "landscape", still);
    t.diagnostic(`the walk in landscape: ${((performance.now() - since) / 1000).toFixed(1)} s`);

    // Portrait: the screen fits the width, the keys below it, and the page
    // says the phone turned gives the full screen. The same walk shows the
    // same screens.
    await browser.Send("Emulation.setDeviceMetricsOverride", { width: 375, height: 667, deviceScaleFactor: 2, mobile: true });
    await OpenAt("");
    const layout = await browser.Evaluate(`(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      return { scrollWidth: document.scrollingElement.scrollWidth, screen: box("screen").toJSON(),
               keys: box("keys").toJSON(), turn: document.getElementById("turn").offsetHeight > 0 }; })()`);
    assert.ok(layout.scrollWidth <= 375, `the page is ${layout.scrollWidth} px wide`);
    assert.ok(layout.screen.width <= 375 && layout.screen.width >= 360, `the screen is ${layout.screen.width} px wide`);
    assert.ok(layout.keys.top >= layout.screen.bottom, "the keys are below the screen");
    assert.ok(layout.turn);
    since = performance.now();
    await Walk(steps, "portrait", still);
    t.diagnostic(`the walk in portrait: ${((performance.now() - since) / 1000).toFixed(1)} s`);
  } finally {
    await browser.Send("Emulation.setTouchEmulationEnabled", { enabled: false });
    await browser.Send("Emulation.clearDeviceMetricsOverride");
  }
});
