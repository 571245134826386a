// The page around the reader: the canvas it draws into, the keys and the
// mouse it is given, opening another issue, and starting again at the end.
// The reader's side of it is browser_page.cpp; OrmNews is its runtime.
"use strict";
(() => {
  // The VGA's own pixels (what a screenshot saves), and the canvas that shows
  // them: at 4:3 sampled sharp, square at a whole scale.
  const vga = document.getElementById("vga");
  const vgaContext = vga.getContext("2d", { alpha: false });
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const prescaled = document.createElement("canvas");
  const prescaledContext = prescaled.getContext("2d", { alpha: false });
  const aspectButton = document.getElementById("aspect");
  const crtButton = document.getElementById("crt");
  const kAspectKey = "ormnews.aspect", kCrtKey = "ormnews.crt";
  // The tube's look, as the window's --crt draws it: the gap between two
  // scanlines darker than the scanline's brightest part (a quarter of the
  // way down it), and each column through a red, green or blue stripe that
  // lets this much of the other two through.
  const kScanlineGapDarkening = 0.45, kBrightestPart = 0.25, kMaskOtherColours = 0.75;
  const crtOverlay = document.createElement("canvas");
  const status = document.getElementById("status");
  const fileInput = document.getElementById("file");
  const kEventKey = 0, kEventMotion = 1, kEventButton = 2, kEventTap = 3, kEventSwipe = 4;
  // Timers shorter than this are stretched to it once they follow each other
  // (as a program's waits do); shorter waits yield to the browser through a
  // message instead, and the reader waits again for what is left. Longer
  // ones are rounded up to whole milliseconds, which the browser would
  // otherwise cut off, waking the reader before its time.
  const kShortestTimerMs = 4;
  const kAgain = "Press Enter or click here to read again.";
  const kBrowserKeys = new Set(["KeyW", "KeyT", "KeyN", "KeyQ", "Tab", "PageUp", "PageDown"]);

  // What the page measures and tells (tests and the benchmark read it).
  const figures = { runs: 0, refused: 0, frames: 0, pixelsPut: 0, waits: 0, yields: 0, readyMs: null, firstFrameMs: null,
                    keyToCanvasMs: [], keyWorkMs: [], ended: null, sentence: "", place: "" };
  window.ormnewsFigures = figures;

  let run = null;           // the reader now running
  let image = null;         // the canvas's size, and its pixels when put whole
  let part = null;          // the last part put, reused while parts keep its size
  let pendingKeyMs = null;  // a key not yet shown, since when
  let shots = 0;
  let offer = null;         // going on where the issue was left, while it stands
  let aspect = "4:3";
  let crt = false;
  try {
    if (localStorage.getItem(kAspectKey) === "square") aspect = "square";
    crt = localStorage.getItem(kCrtKey) === "on";
  } catch {
    // A page whose storage is shut keeps the default.
  }

  // The shown canvas's size in device pixels: at 4:3 the largest 4:3 area
  // the stage holds; square, the VGA's pixels by the largest whole number
  // that fits (only a stage too small for the picture shrinks it).
  function FitCanvas() {
    const stage = canvas.parentElement;
    const ratio = window.devicePixelRatio || 1;
    const stageWidth = Math.floor(stage.clientWidth * ratio), stageHeight = Math.floor(stage.clientHeight * ratio);
    let width, height;
    if (aspect === "square") {
      const fit = Math.min(stageWidth / vga.width, stageHeight / vga.height);
      const scale = fit >= 1 ? Math.floor(fit) : Math.max(fit, 0.1);
      width = Math.max(1, Math.round(vga.width * scale));
      height = Math.max(1, Math.round(vga.height * scale));
    } else {
      height = Math.max(1, Math.min(stageHeight, Math.floor(stageWidth * 3 / 4)));
      width = Math.round(height * 4 / 3);
      if (width > stageWidth) {
        width = stageWidth;
        height = Math.max(1, Math.floor(width * 3 / 4));
      }
    }
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${height / ratio}px`;
    // Whole multiples of the VGA's pixels at least as large as the canvas:
    // copied there exactly, then drawn down by less than a pixel's width,
    // each VGA pixel stays whole pixels with one blended at its edges.
    const across = Math.max(1, Math.ceil(width / vga.width)), down = Math.max(1, Math.ceil(height / vga.height));
    if (prescaled.width !== vga.width * across || prescaled.height !== vga.height * down) {
      prescaled.width = vga.width * across;
      prescaled.height = vga.height * down;
    }
    if (crt) MakeCrtOverlay();
    Draw(0, vga.height);
  }

  // The tube's look at the canvas's size, multiplied over what is drawn.
  function MakeCrtOverlay() {
    if (crtOverlay.width === canvas.width && crtOverlay.height === canvas.height &&
        crtOverlay.dataset.lines === String(vga.height)) {
      return;
    }
    crtOverlay.width = canvas.width;
    crtOverlay.height = canvas.height;
    crtOverlay.dataset.lines = String(vga.height);
    const look = crtOverlay.getContext("2d").createImageData(canvas.width, canvas.height);
    for (let y = 0; y < canvas.height; ++y) {
      const centre = (y + 0.5) * vga.height / canvas.height;
      const fromBrightest = Math.abs(centre - Math.floor(centre) - kBrightestPart);
      const off = Math.min(fromBrightest, 1 - fromBrightest) * 2;
      const rowGain = 1 - kScanlineGapDarkening * off * off;
      for (let x = 0; x < canvas.width; ++x) {
        const at = (y * canvas.width + x) * 4;
        for (let channel = 0; channel < 3; ++channel) {
          look.data[at + channel] = Math.round(255 * rowGain * (channel === x % 3 ? 1 : kMaskOtherColours));
        }
        look.data[at + 3] = 255;
      }
    }
    crtOverlay.getContext("2d").putImageData(look, 0, 0);
  }

  // Shows VGA rows [firstRow, endRow) on the canvas.
  function Draw(firstRow, endRow) {
    if (!image) return;
    const across = prescaled.width / vga.width, down = prescaled.height / vga.height;
    prescaledContext.imageSmoothingEnabled = false;
    prescaledContext.drawImage(vga, 0, firstRow, vga.width, endRow - firstRow,
                               0, firstRow * down, prescaled.width, (endRow - firstRow) * down);
    // The canvas rows that show those, and the one blended at each edge.
    const top = Math.max(0, Math.floor(firstRow * canvas.height / vga.height) - 1);
    const bottom = Math.min(canvas.height, Math.ceil(endRow * canvas.height / vga.height) + 1);
    context.save();
    context.beginPath();
    context.rect(0, top, canvas.width, bottom - top);
    context.clip();
    const exact = canvas.width === prescaled.width && canvas.height === prescaled.height;
    context.imageSmoothingEnabled = !exact;
    context.imageSmoothingQuality = "low";
    context.drawImage(prescaled, 0, 0, canvas.width, canvas.height);
    if (crt) {
      context.globalCompositeOperation = "multiply";
      context.drawImage(crtOverlay, 0, 0);
    }
    context.restore();
  }

  function SetAspect(chosen) {
    aspect = chosen;
    aspectButton.textContent = aspect === "square" ? "Square" : "4:3";
    aspectButton.setAttribute("aria-pressed", String(aspect !== "square"));
    try {
      localStorage.setItem(kAspectKey, aspect);
    } catch {
      // Not remembered where the page may not store anything.
    }
    FitCanvas();
  }

  function SetCrt(on) {
    crt = on;
    crtButton.setAttribute("aria-pressed", String(crt));
    try {
      localStorage.setItem(kCrtKey, crt ? "on" : "off");
    } catch {
      // Not remembered where the page may not store anything.
    }
    FitCanvas();
  }

  // Puts the part of the frame that changed on the canvas; the rest is there.
  function Show(rgb, width, height, changed) {
    let { x, y, width: changedWidth, height: changedHeight } = changed;
    if (!image || image.width !== width || image.height !== height) {
      vga.width = width;
      vga.height = height;
      image = vgaContext.createImageData(width, height);
      image.data.fill(255);
      [x, y, changedWidth, changedHeight] = [0, 0, width, height];
      FitCanvas();
    }
    // The changed part goes out as an image of its own size: the VGA's
    // canvas takes in no more than changed.
    if (!part || part.width !== changedWidth || part.height !== changedHeight) {
      part = changedWidth === width && changedHeight === height ? image
                                                                : vgaContext.createImageData(changedWidth, changedHeight);
    }
    const pixels = part.data;
    for (let row = 0, o = 0; row < changedHeight; ++row) {
      for (let i = (y + row) * width + x, end = i + changedWidth; i < end; ++i, o += 4) {
        pixels[o] = rgb[i * 3];
        pixels[o + 1] = rgb[i * 3 + 1];
        pixels[o + 2] = rgb[i * 3 + 2];
        pixels[o + 3] = 255;
      }
    }
    vgaContext.putImageData(part, x, y);
    Draw(y, y + changedHeight);
    ++figures.frames;
    figures.pixelsPut += changedWidth * changedHeight;
    if (figures.firstFrameMs === null) figures.firstFrameMs = performance.now();
    if (pendingKeyMs !== null) {
      const shown = performance.now();
      figures.keyWorkMs.push(shown - pendingKeyMs);
      const keyMs = pendingKeyMs;
      requestAnimationFrame(() => figures.keyToCanvasMs.push(performance.now() - keyMs));
      pendingKeyMs = null;
    }
  }

  // One run of the reader's side: its queue of events and its wait.
  function MakeRunPage() {
    const queue = [];
    let wake = null;
    let timer = 0;
    const channel = new MessageChannel();
    const yielder = channel.port2;
    channel.port1.onmessage = () => page.wakeUp();
    const page = {
      live: true,
      output: [],
      errors: [],
      show: Show,
      place: (text) => Followed(page, text),
      takeEvent: () => queue.shift(),
      wait(timeoutMs) {
        if (queue.length > 0 || !page.live) {
          // An event already waits; a run that was replaced never resumes.
          return page.live ? Promise.resolve() : new Promise(() => {});
        }
        ++figures.waits;
        return new Promise((resolve) => {
          wake = resolve;
          if (timeoutMs >= kShortestTimerMs) timer = setTimeout(page.wakeUp, Math.ceil(timeoutMs));
          else if (timeoutMs >= 0) {
            ++figures.yields;
            yielder.postMessage(null);
          }
        });
      },
      wakeUp() {
        clearTimeout(timer);
        const resolve = wake;
        wake = null;
        if (resolve && page.live) resolve();
      },
      push(event) {
        queue.push(event);
        page.wakeUp();
      },
      stop() {
        page.live = false;
        clearTimeout(timer);
        channel.port1.close();
        wake = null;
      },
    };
    return page;
  }

  function Say(text) {
    status.textContent = text;
    figures.sentence = text;
    document.body.classList.toggle("said", text !== "");
  }

  function Decode(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // The program, unpacked and compiled once for every run.
  const compiledProgram = (async () => {
    const unpacked = new Blob([Decode(ormnewsProgram)]).stream().pipeThrough(new DecompressionStream("gzip"));
    return WebAssembly.compile(await new Response(unpacked).arrayBuffer());
  })();

  // Why a run ended other than by the reader's own good exit, in a sentence
  // that names the file as the person gave it.
  function EndSentence(page, code, name) {
    const said = page.output.map((line) => line.trim()).find((line) => line !== "");
    return `${name} is not an issue the reader can read: ${said || `it ended with status ${code}`}.`;
  }

  // A reader ready to run, its runtime set up for the page given; nothing runs yet.
  async function MakeReader(page) {
    const program = await compiledProgram;
    return OrmNews({
      ormPage: page,
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(program, imports).then((instance) => receive(instance, program));
        return {};
      },
      print: (line) => page.output.push(line),
      printErr: (line) => {
        page.errors.push(line);
        // What the reader says while it reads (a place it has not) is for the person.
        if (run === page && page.live && line.startsWith("ormnews: ")) Say(line.slice("ormnews: ".length));
      },
      onExit: (code) => Ended(page, code),
    });
  }

  // Runs a reader made for `page` on the issue's bytes, in place of the one
  // before, at the place given if any. The bytes are the one copy the page
  // holds: the reader's files take them as they are.
  function Run(reader, page, bytes, name, place) {
    if (run) run.stop();
    run = page;
    page.bytes = bytes;
    page.name = name;
    page.key = KeptPlaceKey(reader, bytes);
    figures.ended = null;
    offer = null;
    Say("");
    if (!place) page.key.then((key) => Offer(page, key));
    reader.FS.mkdir("/issue");
    reader.FS.writeFile("/issue/NEWS0009.ORM", bytes, { canOwn: true });
    ++figures.runs;
    canvas.focus();
    reader.callMain(["--host=web", "-C", "/issue", ...(place ? [`--open=${place}`] : [])]);
  }

  async function Start(bytes, name, place) {
    const page = MakeRunPage();
    const started = performance.now();
    let reader;
    try {
      reader = await MakeReader(page);
    } catch (error) {
      return Say(`The reader cannot start in this browser: ${error.message}.`);
    }
    figures.readyMs = performance.now() - started;
    Run(reader, page, bytes, name, place);
  }

  // The place being read, in the address (replaced, so that Back leaves
  // the page) and kept for the issue's next visit.
  function Followed(page, text) {
    if (run !== page) return;
    figures.place = text;
    history.replaceState(null, "", text ? `#${text}` : location.pathname + location.search);
    page.key.then((key) => Keep(key, text));
  }

  // Kept places live in the page's storage under the digest of the issue's
  // bytes; where there is no storage, or it is refused, nothing is kept
  // and nothing said.
  // The digest is of the bytes the reader can reach, as the native reader's.
  async function KeptPlaceKey(reader, bytes) {
    try {
      const head = bytes.subarray(0, reader._orm_issue_check_bytes());
      const reachable = reader.ccall("orm_reachable_bytes", "number", ["array", "number"], [head, head.length]);
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes.subarray(0, reachable)));
      return `ormnews.place.${Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("")}`;
    } catch {
      return null;
    }
  }
  function Keep(key, text) {
    try {
      if (!key) return;
      if (text) localStorage.setItem(key, text);
      else localStorage.removeItem(key);
    } catch {}
  }
  function Kept(key) {
    try {
      return key ? localStorage.getItem(key) : null;
    } catch {
      return null;
    }
  }

  // On a visit, the place kept for the issue is offered until a key goes
  // to the reader: R or a click on the sentence takes it.
  function Offer(page, key) {
    const place = Kept(key);
    if (run !== page || !page.live || !place || figures.place) return;
    offer = () => Start(page.bytes, page.name, place);
    Say(`Press R or click here to go on at ${place}, where you were.`);
  }
  function TakeOffer() {
    const take = offer;
    offer = null;
    Say("");
    take();
  }

  function Ended(page, code) {
    if (run !== page) return;
    page.live = false;
    figures.ended = code;
    Say(code === 0 ? kAgain : `${EndSentence(page, code, page.name)} ${kAgain}`);
    page.again = () => Start(page.bytes, page.name);
  }

  // A sentence while the issue being read goes on (or waits to be read again).
  function Tell(sentence) {
    ++figures.refused;
    Say(run && !run.live ? `${sentence} ${kAgain}` : sentence);
  }

  // A picked or dropped file: its first bytes are checked by the reader's
  // rules before anything of the issue being read is given up, and no more
  // of it is read than its index reaches (at most the format's largest size).
  async function OpenFile(file) {
    if (!file) return;
    const page = MakeRunPage();
    try {
      const reader = await MakeReader(page);
      const head = new Uint8Array(await file.slice(0, reader._orm_issue_check_bytes()).arrayBuffer());
      const refused = reader.ccall("orm_not_an_issue", "string", ["array", "number", "string"],
                                   [head, head.length, file.name]);
      if (refused) return Tell(refused);
      // No more than the index reaches: a huge file costs the page no more than its issue.
      const reachable = reader.ccall("orm_reachable_bytes", "number", ["array", "number"], [head, head.length]);
      const bytes = new Uint8Array(await file.slice(0, reachable).arrayBuffer());
      Run(reader, page, bytes, file.name, null);
    } catch (error) {
      Tell(`${file.name} cannot be read: ${error.message}.`);
    }
  }

  function ToggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  }

  // The VGA's own pixels, whatever the canvas shows them at.
  function SaveScreenshot() {
    vga.toBlob((blob) => {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(blob);
      link.download = `ormnews-${String(++shots).padStart(3, "0")}.png`;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 1000);
      // The sentence a run ended with stays until the reader starts again.
      if (!run || run.live) Say(`Saved ${link.download} to the browser's downloads.`);
    }, "image/png");
  }

  document.addEventListener("keydown", (event) => {
    if (event.metaKey || (event.ctrlKey && kBrowserKeys.has(event.code))) return;
    // Tab moves between the screen and the page's buttons, which take their own keys.
    if (event.code === "Tab" || (event.target !== canvas && event.target.closest?.("button, input, a"))) return;
    event.preventDefault();
    if (event.altKey && event.code === "Enter") return ToggleFullscreen();
    // Print Screen, or Ctrl+F5 where the desktop keeps Print Screen for itself.
    if ((event.code === "PrintScreen" && !event.ctrlKey) ||
        (event.code === "F5" && event.ctrlKey && !event.altKey && !event.shiftKey)) {
      return SaveScreenshot();
    }
    const altGraph = event.getModifierState("AltGraph");
    Press({ kind: kEventKey, code: event.code, key: event.key, shift: event.shiftKey,
            ctrl: event.ctrlKey && !altGraph, alt: event.altKey && !altGraph });
  });

  // A key for the reader, from the keyboard or the strip of keys.
  function Press(key) {
    if (run && !run.live) {
      if (key.code === "Enter" && run.again) run.again();
      return;
    }
    if (!run) return;
    if (offer) {
      if (key.code === "KeyR" && !key.ctrl && !key.alt) return TakeOffer();
      offer = null;
      Say("");
    }
    pendingKeyMs ??= performance.now();
    run.push(key);
  }

  // Fingers: the strip's keys, and taps and swipes on the screen, which the
  // reader's side turns into the keys they stand for.
  for (const button of document.querySelectorAll("#keys button")) {
    const code = button.dataset.code;
    const press = (event) => {
      event.preventDefault();
      Press({ kind: kEventKey, code, key: code });
    };
    button.addEventListener("touchstart", press, { passive: false });
    button.addEventListener("click", press);
  }
  document.getElementById("turn-text-view").addEventListener("click", () => {
    document.getElementById("text-view-button").click();
  });
  let finger = null;  // the touch on the screen: where it began, the rows it has scrolled
  function Cell(touch) {
    const box = canvas.getBoundingClientRect();
    return { column: Math.floor(((touch.clientX - box.left) / box.width) * 80),
             row: Math.floor(((touch.clientY - box.top) / box.height) * 25), rowHeight: box.height / 25 };
  }
  canvas.addEventListener("touchstart", (event) => {
    event.preventDefault();
    const touch = event.changedTouches[0];
    if (finger || !touch) return;
    finger = { id: touch.identifier, y: touch.clientY, rows: 0, moved: false, start: Cell(touch) };
  }, { passive: false });
  canvas.addEventListener("touchmove", (event) => {
    event.preventDefault();
    const touch = Array.from(event.changedTouches).find((t) => t.identifier === finger?.id);
    if (!touch || !run?.live) return;
    const { rowHeight } = Cell(touch);
    const travelled = touch.clientY - finger.y;
    if (Math.abs(travelled) > rowHeight / 2) finger.moved = true;
    const rows = Math.trunc(travelled / rowHeight);
    if (rows !== finger.rows) {
      run.push({ kind: kEventSwipe, dy: rows - finger.rows });
      finger.rows = rows;
    }
  }, { passive: false });
  const lift = (event) => {
    event.preventDefault();
    const touch = Array.from(event.changedTouches).find((t) => t.identifier === finger?.id);
    if (!touch) return;
    const tapped = !finger.moved && event.type === "touchend";
    const { column, row } = finger.start;
    finger = null;
    if (!tapped) return;
    if (run && !run.live) return run.again?.();
    if (offer) {
      offer = null;
      Say("");
    }
    run?.push({ kind: kEventTap, dx: column, dy: row });
  };
  canvas.addEventListener("touchend", lift, { passive: false });
  canvas.addEventListener("touchcancel", lift, { passive: false });

  canvas.addEventListener("mousedown", (event) => {
    if (document.pointerLockElement !== canvas) {
      canvas.requestPointerLock();
      return;
    }
    if (event.button === 0 || event.button === 2) {
      run?.push({ kind: kEventButton, button: event.button === 0 ? 0 : 1, down: true });
    }
  });
  canvas.addEventListener("mouseup", (event) => {
    if (document.pointerLockElement === canvas && (event.button === 0 || event.button === 2)) {
      run?.push({ kind: kEventButton, button: event.button === 0 ? 0 : 1, down: false });
    }
  });
  canvas.addEventListener("mousemove", (event) => {
    if (document.pointerLockElement !== canvas) return;
    run?.push({ kind: kEventMotion, dx: event.movementX, dy: event.movementY,
                pictureWidth: canvas.clientWidth, pictureHeight: canvas.clientHeight });
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  canvas.addEventListener("blur", () => setTimeout(() => {
    if (document.activeElement === document.body) canvas.focus();
  }));

  document.getElementById("open").addEventListener("click", () => fileInput.click());
  document.getElementById("fullscreen").addEventListener("click", ToggleFullscreen);
  document.getElementById("shot").addEventListener("click", SaveScreenshot);
  aspectButton.addEventListener("click", () => SetAspect(aspect === "square" ? "4:3" : "square"));
  crtButton.addEventListener("click", () => SetCrt(!crt));
  status.addEventListener("click", () => {
    if (offer) TakeOffer();
    else if (run && !run.live) run.again?.();
  });
  fileInput.addEventListener("change", () => {
    OpenFile(fileInput.files[0]);
    fileInput.value = "";
  });
  for (const button of document.querySelectorAll("#bar button")) {
    button.addEventListener("mouseup", () => canvas.focus());
  }
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    document.body.classList.add("dragging");
  });
  document.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    document.body.classList.remove("dragging");
    OpenFile(event.dataTransfer.files[0]);
  });
  window.addEventListener("resize", FitCanvas);
  // The runtime ends a run by throwing its exit status out of the last
  // wait; onExit has told the page already.
  window.addEventListener("unhandledrejection", (event) => {
    if (event.reason?.name === "ExitStatus") event.preventDefault();
  });

  crtButton.setAttribute("aria-pressed", String(crt));
  SetAspect(aspect);
  // An address may name a place: #3.2, #3.2.40, #5.1.
  const named = decodeURIComponent(location.hash.slice(1));
  const place = /^\d{1,2}\.\d{1,2}(\.\d{1,5})?$/.test(named) ? named : null;
  Start(Decode(ormnewsIssue), "NEWS0009.ORM", place).then(() => {
    if (named && !place) Say(`The address names no place (${named}): a link names one as #3.2 or #3.2.40.`);
  });
})();
