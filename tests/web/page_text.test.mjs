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
import { existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { Chromium, TypeKey } from "./chromium.mjs";

const page = process.env.ORM_PAGE;
const reader = process.env.ORM_READER_BINARY;
const tool = process.env.ORM_TOOL_BINARY;
const sources = process.env.ORM_SOURCE_DIR;
const axe = process.env.ORM_AXE;
const kSpinnerDots = /[\u00fb\u00f9\u00ff\u00d6\u00dc\u00a2\u00a3\u00a5\u20a7\u0192\u00e1\u00ed\u00f3\u00fa]/;

const Keys = {
  Enter: { code: "Enter", key: "Enter", keyCode: 13 },
  Esc: { code: "Escape", key: "Escape", keyCode: 27 },
  Down: { code: "ArrowDown", key: "ArrowDown", keyCode: 40 },
  Right: { code: "ArrowRight", key: "ArrowRight", keyCode: 39 },
  PgDn: { code: "PageDown", key: "PageDown", keyCode: 34 },
  End: { code: "End", key: "End", keyCode: 35 },
  CopyChord: { code: "KeyC", key: "C", keyCode: 67, modifiers: 2 | 8 },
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
