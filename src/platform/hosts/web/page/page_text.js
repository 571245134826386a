// The page's text for people who cannot see the canvas, and for copying:
// the screen's text kept beside the canvas, the changes a sighted reader
// would notice announced in a live region, the canvas named for what it
// shows, and the copy chords and buttons. The reader hands it all over
// through ormnewsText.tell (browser_page.cpp).
"use strict";
(() => {
  const canvas = document.getElementById("screen");
  const screenText = document.getElementById("screen-text");
  const log = document.getElementById("announcements");
  const copyText = document.getElementById("copy-text");
  const copyArticle = document.getElementById("copy-article");
  const kKeptAnnouncements = 30;
  const kArticlePrefix = "Article: ";

  // What tests read: every announcement in order, and what was copied last.
  const told = { announcements: [], copied: null, summary: "" };
  let shownText = "";

  function Tell(text, summary, announcement) {
    if (text !== shownText) {
      shownText = text;
      screenText.textContent = text;
    }
    told.summary = summary;
    canvas.setAttribute("aria-label", `The reader's screen: ${summary}`);
    copyArticle.disabled = !summary.startsWith(kArticlePrefix) || !globalThis.ormnewsText.article;
    if (!announcement) return;
    told.announcements.push(announcement);
    const line = document.createElement("p");
    line.textContent = announcement;
    log.append(line);
    while (log.childElementCount > kKeptAnnouncements) log.firstElementChild.remove();
  }

  async function Copy(text, what) {
    told.copied = text;
    try {
      await navigator.clipboard.writeText(text);
      Say(`Copied ${what}.`);
    } catch (error) {
      Say(`The browser did not let the page copy ${what}.`);
    }
  }

  function Say(text) {
    const line = document.createElement("p");
    line.textContent = text;
    log.append(line);
  }

  function CopyScreen() { return Copy(shownText, "the screen's text"); }
  function CopyArticle() {
    const article = globalThis.ormnewsText.article?.(told.summary.slice(kArticlePrefix.length), shownText);
    if (article) return Copy(article, "the article");
    return undefined;
  }

  // Chords the reader never reads; taken before the page hands keys to it.
  window.addEventListener("keydown", (event) => {
    if (!event.ctrlKey || !event.shiftKey || event.altKey || event.metaKey) return;
    const action = { KeyC: CopyScreen, KeyA: CopyArticle }[event.code];
    if (!action) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    action();
  }, true);
  copyText.addEventListener("click", CopyScreen);
  copyArticle.addEventListener("click", CopyArticle);

  globalThis.ormnewsText = { tell: Tell, told, article: null };
})();
