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
  const textViewButton = document.getElementById("text-view-button");
  const textView = document.getElementById("text-view");
  const download = document.getElementById("download-text");
  const kKeptAnnouncements = 30;

  // What tests read: every announcement in order, and what was copied last.
  const told = { announcements: [], copied: null, summary: "" };
  let shownText = "";
  let articleText = "";
  let issueText = "";

  function Tell(text, summary, announcement, article) {
    articleText = article;
    if (text !== shownText) {
      shownText = text;
      screenText.textContent = text;
    }
    told.summary = summary;
    canvas.setAttribute("aria-label", `The reader's screen: ${summary}`);
    copyArticle.disabled = !article;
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
    if (articleText) return Copy(articleText, "the article");
    Say("There is no article on the screen to copy.");
    return undefined;
  }

  // The issue as real text: a heading for each section and item, the body
  // in a preformatted block, so that the browser's find, zoom and reader
  // mode work on it.
  function TellIssue(text, issue) {
    issueText = text;
    told.issue = issue;
    textView.replaceChildren();
    const add = (parent, tag, content) => {
      const element = document.createElement(tag);
      if (content !== undefined) element.textContent = content;
      parent.append(element);
      return element;
    };
    add(textView, "h2", "The issue as text").className = "for-readers";
    for (const section of issue.sections) {
      add(textView, "h2", section.name);
      for (const item of section.items) {
        const article = add(textView, "article");
        add(article, "h3", item.name);
        if (item.shows === "picture") add(article, "p", `Picture: ${item.picture}`);
        if (item.shows === "nothing") add(article, "p", "The reader shows nothing for this entry.");
        if (item.shows !== "article") continue;
        ["Title", "Subject", "Author"].forEach((label, n) => {
          add(article, "p", `${label}: ${item.header[n]}`).className = "header";
        });
        add(article, "pre", item.body.join("\n"));
      }
    }
  }

  function ShowTextView(open) {
    textView.hidden = !open;
    canvas.hidden = open;
    textViewButton.setAttribute("aria-pressed", String(open));
    textViewButton.textContent = open ? "Back to the reader" : "Text view";
    (open ? textView : canvas).focus();
  }

  function DownloadText() {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([issueText], { type: "text/plain;charset=utf-8" }));
    link.download = "ormnews-issue.txt";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // Chords the reader never reads; taken before the page hands keys to it.
  // While the text view is open its keys are the browser's, Esc goes back.
  window.addEventListener("keydown", (event) => {
    if (!textView.hidden) {
      event.stopImmediatePropagation();
      if (event.code === "Escape") ShowTextView(false);
      return;
    }
    if (!event.ctrlKey || !event.shiftKey || event.altKey || event.metaKey) return;
    const action = { KeyC: CopyScreen, KeyA: CopyArticle }[event.code];
    if (!action) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    action();
  }, true);
  copyText.addEventListener("click", CopyScreen);
  copyArticle.addEventListener("click", CopyArticle);
  textViewButton.addEventListener("click", () => ShowTextView(textView.hidden));
  download.addEventListener("click", DownloadText);

  globalThis.ormnewsText = { tell: Tell, tellIssue: TellIssue, told };
})();
