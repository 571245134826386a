// Headless chromium driven through the DevTools protocol, over node's own
// WebSocket: one browser for many checks, one page in it.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const kStartTimeoutMs = 30000;
const kCloseTimeoutMs = 5000;
// How long the helpers have to end after the browser before they are killed.
const kHelpersEndMs = 2000;

// Sends a signal to every process of a group; false once none is left.
function GroupSignal(group, signal) {
  try {
    process.kill(-group, signal);
    return true;
  } catch (error) {
    if (error.code === "ESRCH") return false;
    throw error;
  }
}

export class Chromium {
  static async Launch({ width = 1000, height = 560 } = {}) {
    const profile = mkdtempSync(join(tmpdir(), "ormnews-chromium-"));
    const flags = ["--headless=new", "--remote-debugging-port=0", `--user-data-dir=${profile}`,
                   "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-renderer-backgrounding", "--disable-background-timer-throttling",
                   `--window-size=${width},${height}`, "about:blank"];
    // Chromium's sandbox refuses to run as root.
    if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
    // In a process group of its own, so that Close can wait for its helpers too.
    const child = spawn(process.env.ORM_CHROMIUM || "chromium", flags,
                        { stdio: ["ignore", "ignore", "pipe"], detached: true });
    const endpoint = await new Promise((resolve, reject) => {
      let said = "";
      const timer = setTimeout(() => reject(new Error(`chromium did not start: ${said}`)), kStartTimeoutMs);
      child.stderr.on("data", (chunk) => {
        said += chunk;
        const found = /DevTools listening on (ws:\/\/\S+)/.exec(said);
        if (found) {
          clearTimeout(timer);
          resolve(found[1]);
        }
      });
      child.on("exit", (code) => reject(new Error(`chromium ended with ${code}: ${said}`)));
    });
    child.stderr.resume();
    const browser = new Chromium(child, profile, new WebSocket(endpoint));
    await new Promise((resolve, reject) => {
      browser.socket.onopen = resolve;
      browser.socket.onerror = () => reject(new Error("cannot reach chromium's DevTools"));
    });
    const { targetInfos } = await browser.Send("Target.getTargets");
    const page = targetInfos.find((target) => target.type === "page");
    const { sessionId } = await browser.Send("Target.attachToTarget", { targetId: page.targetId, flatten: true });
    browser.session = sessionId;
    await browser.Send("Page.enable", {}, sessionId);
    await browser.Send("Runtime.enable", {}, sessionId);
    return browser;
  }

  constructor(child, profile, socket) {
    this.child = child;
    this.profile = profile;
    this.socket = socket;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    socket.onmessage = (message) => {
      const data = JSON.parse(message.data);
      if (data.id && this.waiting.has(data.id)) {
        const { resolve, reject } = this.waiting.get(data.id);
        this.waiting.delete(data.id);
        if (data.error) reject(new Error(`${data.error.message} (${data.error.data || ""})`));
        else resolve(data.result);
      } else if (data.method) {
        for (const listener of this.listeners) listener(data);
      }
    };
  }

  // A DevTools command; to the page unless a session is given.
  Send(method, params = {}, session = undefined) {
    const id = this.next++;
    const message = { id, method, params };
    const target = session === undefined ? this.session : session;
    if (target) message.sessionId = target;
    this.socket.send(JSON.stringify(message));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }

  NextEvent(method) {
    return new Promise((resolve) => {
      const listener = (data) => {
        if (data.method !== method) return;
        this.listeners.splice(this.listeners.indexOf(listener), 1);
        resolve(data.params);
      };
      this.listeners.push(listener);
    });
  }

  async Open(url) {
    const loaded = this.NextEvent("Page.loadEventFired");
    await this.Send("Page.navigate", { url });
    await loaded;
  }

  // The value of a JavaScript expression in the page (awaited if a promise).
  async Evaluate(expression) {
    const { result, exceptionDetails } = await this.Send("Runtime.evaluate",
      { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  // Waits until the expression is true, checking every few milliseconds.
  async Until(expression, timeoutMs = 15000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      if (await this.Evaluate(expression)) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${expression}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  // Asks the browser to end (it ends its helper processes first), and ends
  // it if it has not within a few seconds; then waits for any helper still
  // running, which could write to the profile while it is removed.
  async Close() {
    const exited = new Promise((resolve) => (this.child.exitCode !== null ? resolve() : this.child.on("exit", resolve)));
    this.Send("Browser.close", {}, null).catch(() => {});
    const timer = setTimeout(() => this.child.kill(), kCloseTimeoutMs);
    await exited;
    clearTimeout(timer);
    this.socket.close();
    for (let signal = "SIGTERM", since = Date.now(); GroupSignal(this.child.pid, signal); ) {
      await new Promise((resolve) => setTimeout(resolve, 20));
      if (Date.now() - since > kHelpersEndMs) signal = "SIGKILL";
    }
    rmSync(this.profile, { recursive: true, force: true });
  }
}

// A key as a person types it: down (with the character it types), up.
// The reader's keys as the browser's key events give them.
export const Keys = {
  Enter: { code: "Enter", key: "Enter", keyCode: 13 },
  Esc: { code: "Escape", key: "Escape", keyCode: 27 },
  Down: { code: "ArrowDown", key: "ArrowDown", keyCode: 40 },
  Right: { code: "ArrowRight", key: "ArrowRight", keyCode: 39 },
  PgDn: { code: "PageDown", key: "PageDown", keyCode: 34 },
  End: { code: "End", key: "End", keyCode: 35 },
  Space: { code: "Space", key: " ", keyCode: 32 },
};

export async function TypeKey(browser, { code, key, keyCode = 0, modifiers = 0 }) {
  const text = key.length === 1 ? key : key === "Enter" ? "\r" : "";
  const down = { type: text ? "keyDown" : "rawKeyDown", code, key, modifiers,
                 windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
  if (text) Object.assign(down, { text, unmodifiedText: text });
  await browser.Send("Input.dispatchKeyEvent", down);
  await browser.Send("Input.dispatchKeyEvent", { type: "keyUp", code, key, modifiers,
                                                 windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode });
}
