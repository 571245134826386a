// The page in headless chromium, typed at through the DevTools protocol as
// a person types, against the native reader's screenshots of the same
// moments: pixel for pixel. One browser serves every check.
//   ORM_PAGE, ORM_READER_BINARY, ORM_TOOL_BINARY, ORM_SOURCE_DIR
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync, cpSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { Chromium, TypeKey } from "./chromium.mjs";

const page = process.env.ORM_PAGE;
const reader = process.env.ORM_READER_BINARY;
const tool = process.env.ORM_TOOL_BINARY;
const sources = process.env.ORM_SOURCE_DIR;
const kSpinnerPhases = 14;  // the menu's idle spinner turns every 25 ms

const Keys = {
  Enter: { code: "Enter", key: "Enter", keyCode: 13 },
  Esc: { code: "Escape", key: "Escape", keyCode: 27 },
  Down: { code: "ArrowDown", key: "ArrowDown", keyCode: 40 },
  Right: { code: "ArrowRight", key: "ArrowRight", keyCode: 39 },
  PgDn: { code: "PageDown", key: "PageDown", keyCode: 34 },
  Space: { code: "Space", key: " ", keyCode: 32 },
};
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

test("a picked file that is not an issue gets its sentence on the page", async () => {
  const folder = join(work, "not-an-issue");
  mkdirSync(folder);
  const file = join(folder, "NEWS0009.ORM");
  writeFileSync(file, "These are the minutes of the club's last meeting.\n".repeat(40));
  const native = Native(folder, "Enter");
  assert.equal(native.status, 1);
  // The sentence the native reader explains it with on standard error.
  const explained = native.stderr.split("\n").find((line) => line.startsWith("ormnews: "));
  assert.ok(explained, native.stderr);

  const runs = await browser.Evaluate("ormnewsFigures.runs");
  const { root } = await browser.Send("DOM.getDocument");
  const { nodeId } = await browser.Send("DOM.querySelector", { nodeId: root.nodeId, selector: "#file" });
  await browser.Send("DOM.setFileInputFiles", { nodeId, files: [file] });
  await browser.Until(`ormnewsFigures.runs === ${runs + 1}`);
  await ExpectCanvas(["title.png"], "the title before the file is read");
  await Type(Keys.Enter);
  await browser.Until("ormnewsFigures.ended !== null");
  assert.equal(await browser.Evaluate("ormnewsFigures.ended"), 1);
  const sentence = await browser.Evaluate("document.getElementById('status').textContent");
  assert.ok(sentence.startsWith(explained.slice("ormnews: ".length)), sentence);
});
