// The page's text for people who cannot see the canvas, in headless
// chromium through DevTools: the accessibility tree holds the screen's
// text and names the canvas for what it shows, the live announcements over
// a walk of every section and an article scrolled to its end are what a
// sighted reader notices and nothing of the spinner or the fades, axe-core
// finds no violation, and the copy chord and button put the screen's text
// (as the native reader's dump has it) on the clipboard.
//   ORM_PAGE, ORM_READER_BINARY, ORM_TOOL_BINARY, ORM_SOURCE_DIR, ORM_AXE
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { Chromium, Keys as ReaderKeys, TypeKey } from "./chromium.mjs";

const page = process.env.ORM_PAGE;
const reader = process.env.ORM_READER_BINARY;
const tool = process.env.ORM_TOOL_BINARY;
const sources = process.env.ORM_SOURCE_DIR;
const axe = process.env.ORM_AXE;
const kSpinnerDots = /[\u00fb\u00f9\u00ff\u00d6\u00dc\u00a2\u00a3\u00a5\u20a7\u0192\u00e1\u00ed\u00f3\u00fa]/;

const Keys = {
  ...ReaderKeys,
  CopyChord: { code: "KeyC", key: "C", keyCode: 67, modifiers: 2 | 8 },
  ArticleChord: { code: "KeyA", key: "A", keyCode: 65, modifiers: 2 | 8 },
};
const kNativeKeys = { Enter: "Enter", Esc: "Esc", Down: "Down", Right: "Right", PgDn: "PgDn", End: "End" };

let work, browser, issue, issueText;

// The native reader headless after the same keys: its dump's last snapshot.
function NativeScreen(keys) {
  const dump = join(work, "native.jsonl");
  const script = ["Enter", ...keys.map((key) => kNativeKeys[key]), "snap"].join(" ");
  const run = spawnSync(reader, ["--host=headless", "-C", issue, `--keys=${script}`, `--dump=${dump}`],
                        { encoding: "utf8" });
  assert.equal(run.status, 124, run.stderr);
  const records = readFileSync(dump, "utf8").trim().split("\n").map((line) => JSON.parse(line));
  return records.findLast((record) => record.kind === "snap");
}

// A dump's text as the page gives it: 25 lines, blanks at their ends
// dropped, the spinner's dots (codes 150-163 of the program's font) as blanks.
function DumpText(snap) {
  return snap.text.map((row, r) => {
    const chars = snap.chars[r];
    const cells = [...row].map((c, i) => {
      const code = parseInt(chars.slice(i * 2, i * 2 + 2), 16);
      return snap.font === "program" && code >= 150 && code <= 163 ? " " : c;
    });
    return cells.join("").replace(/ +$/, "") + "\n";
  }).join("");
}

async function Settle() {
  await browser.Evaluate(`(async () => {
    let count = ormnewsText.told.announcements.length, since = performance.now();
    const start = since;
    while (performance.now() - since < 200 && performance.now() - start < 1500) {
      await new Promise((resolve) => setTimeout(resolve, 10));
      if (ormnewsText.told.announcements.length !== count) {
        count = ormnewsText.told.announcements.length;
        since = performance.now();
      }
    }
  })()`);
}

async function Type(...keys) {
  for (const key of keys) {
    await TypeKey(browser, Keys[key]);
    await Settle();
  }
}

// Every name and text of the accessibility tree, joined.
async function AccessibleTexts() {
  const { nodes } = await browser.Send("Accessibility.getFullAXTree");
  return nodes.filter((node) => !node.ignored).map((node) => node.name?.value ?? "").filter((name) => name);
}

async function ExpectNoViolations(what) {
  const violations = await browser.Evaluate(`axe.run(document).then((result) =>
    result.violations.map((v) => v.id + ": " + v.nodes.map((n) => n.target.join(" ")).join(", ")))`);
  assert.deepEqual(violations, [], `${what}: axe-core finds violations`);
}

// The lines of an article as `ormtool text` gives them.
function ArticleLines(title) {
  const start = issueText.indexOf(`\n${title}\n${"-".repeat([...title].length)}\n`);
  assert.ok(start >= 0, title);
  const body = issueText.slice(issueText.indexOf("Author:", start));
  const lines = body.split("\n").slice(2);
  const end = lines.findIndex((line, i) => line === "" && /^-+$/.test(lines[i + 2] ?? "") || /^=+$/.test(lines[i + 2] ?? ""));
  return lines.slice(0, end < 0 ? undefined : end);
}

before(async () => {
  assert.ok(axe && existsSync(axe), `axe-core is not installed at ${axe}: ./test.sh installs it`);
  work = mkdtempSync(join(tmpdir(), "ormnews-page-text-"));
  issue = join(work, "issue");
  mkdirSync(issue);
  const packed = spawnSync(tool, ["pack", join(sources, "issue"), "-o", join(issue, "NEWS0009.ORM")], { encoding: "utf8" });
  assert.equal(packed.status, 0, packed.stderr);
  issueText = spawnSync(tool, ["text", join(issue, "NEWS0009.ORM")], { encoding: "utf8" }).stdout;
  browser = await Chromium.Launch({ width: 1100, height: 760 });
  await browser.Send("Browser.grantPermissions", { permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"] }, null);
  await browser.Send("Accessibility.enable");
  await browser.Open(pathToFileURL(page).href);
  await browser.Evaluate(readFileSync(axe, "utf8"));
  await browser.Until("ormnewsText.told.announcements.length > 0");
});

after(async () => {
  await browser?.Close();
  if (work) rmSync(work, { recursive: true, force: true });
});

test("the screen's text is in the accessibility tree, the announcements say what changed, and axe finds nothing", async () => {
  await browser.Until("ormnewsText.told.summary === 'Title picture'");
  assert.ok((await AccessibleTexts()).includes("The reader's screen: Title picture"));
  await ExpectNoViolations("the title picture");

  await Type("Enter");
  await browser.Until("ormnewsText.told.summary.startsWith('Editorial menu')");
  let texts = await AccessibleTexts();
  assert.ok(texts.includes("The reader's screen: Editorial menu, Welcome aboard, 1 of 2"), texts.join(" | "));
  const screen = texts.find((text) => text.includes("Editorial  Reader  Writers"));
  assert.ok(screen, "the menu bar's text");
  assert.match(screen, /Welcome aboard/);
  assert.match(screen, /Errata for issue 8/);
  await ExpectNoViolations("the menu");
  await Type("Down");
  texts = await AccessibleTexts();
  assert.ok(texts.includes("The reader's screen: Editorial menu, Errata for issue 8, 2 of 2"), texts.join(" | "));

  // Every section, then section 2, item 3, scrolled to its end.
  for (let section = 0; section < 6; ++section) await Type("Right");
  await Type("Right", "Down", "Down", "Enter");
  texts = await AccessibleTexts();
  const article = texts.find((text) => text.includes("Title ║ the Article viewer") || text.includes("the Article viewer"));
  assert.ok(article, texts.join(" | "));
  await ExpectNoViolations("an article");
  const lines = ArticleLines("the Article viewer");
  const visible = (await AccessibleTexts()).find((text) => text.includes(lines[6].trim()));
  assert.ok(visible, "the article's visible lines");
  await Type("PgDn", "Down", "End", "Esc", "Esc");
  await browser.Until("ormnewsText.told.summary.startsWith('Orm')");

  const said = await browser.Evaluate("ormnewsText.told.announcements");
  const trimmed = (from, to) => lines.slice(from, to).map((line) => line.trim()).filter((line) => line).join("\n");
  const expected = [
    "Title picture",
    "Editorial menu, Welcome aboard, 1 of 2",
    "Editorial menu, Errata for issue 8, 2 of 2",
    "Reader menu, Starting the reader, 1 of 5",
    "Writers menu, Writing for Orm, 1 of 3",
    "Art menu, the Making of the art, 1 of 3",
    "Gallery menu, Title picture, 1 of 2",
    "Scene menu, News in brief, 1 of 5",
    "Editorial menu, Errata for issue 8, 2 of 2",
    "Reader menu, Starting the reader, 1 of 5",
    "Reader menu, Moving in the menu, 2 of 5",
    "Reader menu, the Article viewer, 3 of 5",
    "Article: " + lines[0].trim() + ". Subject: " + lines[1].trim() + ". Author: " + lines[2].trim() + ".",
    trimmed(17, 33),
    trimmed(33, 34),
    trimmed(lines.length - 17, lines.length),
    "Reader menu, the Article viewer, 3 of 5",
    "Orm '92 - Innovation where others are grossly mutilated!",
  ];
  assert.deepEqual(said, expected);
  for (const text of said) assert.doesNotMatch(text, kSpinnerDots, "an announcement shows the spinner");
});

// An item's block of `ormtool text`: its header and body lines, as the
// whole-article copy gives it.
function ItemBlock(name) {
  const lines = issueText.split("\n");
  const heading = lines.findIndex((line, i) => line === name && /^-+$/.test(lines[i + 1]));
  assert.ok(heading >= 0, name);
  const start = heading + 3;
  let end = lines.length - 1;
  for (let j = start; j + 1 < lines.length; ++j) {
    if (lines[j - 1] === "" && /^(-+|=+)$/.test(lines[j + 1])) {
      end = j - 1;
      break;
    }
  }
  return lines.slice(start, end).join("\n") + "\n";
}

async function Clipboard() {
  await browser.Send("Page.bringToFront");
  return browser.Evaluate("navigator.clipboard.readText()");
}

async function Click(id) {
  const box = await browser.Evaluate(`(() => { const r = document.getElementById("${id}").getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
  for (const type of ["mousePressed", "mouseReleased"]) {
    await browser.Send("Input.dispatchMouseEvent", { type, x: box.x, y: box.y, button: "left", clickCount: 1 });
  }
}

test("the copy chord and button put the screen's text on the clipboard, the article chord the whole article", async () => {
  await Type("Enter");  // read again
  await browser.Until("ormnewsText.told.summary === 'Title picture'");
  await Type("Enter");
  await browser.Until("ormnewsText.told.summary.startsWith('Editorial menu')");
  await TypeKey(browser, Keys.CopyChord);
  await browser.Until("ormnewsText.told.copied !== null");
  assert.equal(await Clipboard(), DumpText(NativeScreen([])));
  assert.equal(await browser.Evaluate("ormnewsText.told.summary"), "Editorial menu, Welcome aboard, 1 of 2",
               "the chord reached the reader");

  await Type("Right", "Down", "Down", "Enter");
  await browser.Until("ormnewsText.told.summary.startsWith('Article')");
  await browser.Evaluate("ormnewsText.told.copied = null");
  await Click("copy-text");
  await browser.Until("ormnewsText.told.copied !== null");
  assert.equal(await Clipboard(), DumpText(NativeScreen(["Right", "Down", "Down", "Enter"])));
  assert.equal(await browser.Evaluate("document.activeElement.id"), "screen", "the keys go back to the screen");

  await browser.Evaluate("ormnewsText.told.copied = null");
  await TypeKey(browser, Keys.ArticleChord);
  await browser.Until("ormnewsText.told.copied !== null");
  assert.equal(await Clipboard(), ItemBlock("the Article viewer"));
});

test("the text view is the issue in headings and preformatted text, and the download is ormtool text's", async () => {
  await Click("text-view-button");
  await browser.Until("!document.getElementById('text-view').hidden");
  const { nodes } = await browser.Send("Accessibility.getFullAXTree");
  const headings = nodes.filter((node) => !node.ignored && node.role?.value === "heading").map((node) => node.name?.value);
  for (const name of ["Editorial", "Welcome aboard", "Gallery", "the Article viewer"]) {
    assert.ok(headings.includes(name), `no heading ${name}: ${headings.join(", ")}`);
  }
  const shown = await browser.Evaluate("document.getElementById('text-view').innerText");
  for (const line of ArticleLines("the Article viewer").filter((line) => line.trim())) {
    assert.ok(shown.includes(line.trim()), line);
  }
  await ExpectNoViolations("the text view");
  // Its keys are the browser's: the reader does not move.
  await TypeKey(browser, Keys.Down);
  assert.ok((await browser.Evaluate("ormnewsText.told.summary")).startsWith("Article"));

  const downloads = join(work, "downloads");
  mkdirSync(downloads);
  await browser.Send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads }, null);
  await Click("download-text");
  await browser.Until(`true`);
  for (let waited = 0; waited < 100 && !existsSync(join(downloads, "ormnews-issue.txt")); ++waited) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.deepEqual(readdirSync(downloads), ["ormnews-issue.txt"]);
  assert.equal(readFileSync(join(downloads, "ormnews-issue.txt"), "utf8"), issueText);

  await TypeKey(browser, Keys.Esc);
  await browser.Until("document.getElementById('text-view').hidden && document.activeElement.id === 'screen'");
});
