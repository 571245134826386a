// Puts the runtime, the program (gzip-compressed: the page unpacks it with
// the browser's own DecompressionStream), the page's script and the sample
// issue into the page's template: one file that needs nothing else, from
// file:// or any server.
//   node pack_page.mjs TEMPLATE RUNTIME.js PROGRAM.wasm PAGE.js NEWS0009.ORM OUT.html PAGE_TEXT.js
import { readFileSync, writeFileSync, renameSync } from "node:fs";
import { gzipSync } from "node:zlib";

const [template, runtime, program, page, issue, out, pageText] = process.argv.slice(2);
if (!pageText) {
  console.error("usage: node pack_page.mjs TEMPLATE RUNTIME.js PROGRAM.wasm PAGE.js NEWS0009.ORM OUT.html PAGE_TEXT.js");
  process.exit(64);
}

function scriptText(path) {
  const text = readFileSync(path, "utf8");
  // Inside a <script> element the first "</script" ends it, wherever it is.
  if (/<\/script/i.test(text)) {
    console.error(`${path} holds "</script" and cannot go into the page as it is`);
    process.exit(65);
  }
  return text;
}

const parts = {
  "/*ORMNEWS_RUNTIME*/": scriptText(runtime),
  "/*ORMNEWS_PAGE*/": scriptText(page),
  "/*ORMNEWS_PAGE_TEXT*/": scriptText(pageText),
  ORMNEWS_PROGRAM_GZIP_BASE64: gzipSync(readFileSync(program), { level: 9 }).toString("base64"),
  ORMNEWS_ISSUE_BASE64: readFileSync(issue).toString("base64"),
};
let html = readFileSync(template, "utf8");
for (const [mark, text] of Object.entries(parts)) {
  const at = html.indexOf(mark);
  if (at < 0 || html.indexOf(mark, at + 1) >= 0) {
    console.error(`${template} must hold ${mark} exactly once`);
    process.exit(65);
  }
  html = html.slice(0, at) + text + html.slice(at + mark.length);
}
writeFileSync(out + ".new", html);
renameSync(out + ".new", out);
