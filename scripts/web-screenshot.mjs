// Takes the README's picture of the page in a browser: the page opened in
// headless chromium, past the title into the menu, captured through the
// DevTools protocol.
//   node --experimental-websocket web-screenshot.mjs PAGE OUT.png
import { writeFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { Chromium, Keys, TypeKey } from "../tests/web/chromium.mjs";

const [page, out] = process.argv.slice(2);
if (!out) {
  console.error("usage: node --experimental-websocket web-screenshot.mjs PAGE OUT.png");
  process.exit(64);
}
const browser = await Chromium.Launch({ width: 1000, height: 520 });
try {
  await browser.Send("Emulation.setDeviceMetricsOverride",
                     { width: 1000, height: 520, deviceScaleFactor: 1, mobile: false });
  await browser.Open(pathToFileURL(page).href);
  await browser.Until("ormnewsFigures.firstFrameMs !== null");
  // Past the title's fade, into the menu and its first pull-down.
  await new Promise((resolve) => setTimeout(resolve, 2500));
  await TypeKey(browser, Keys.Enter);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const { data } = await browser.Send("Page.captureScreenshot", { format: "png" });
  writeFileSync(out, Buffer.from(data, "base64"));
} finally {
  await browser.Close();
}
