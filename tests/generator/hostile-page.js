// Opens a generated page in a browser engine, lets it play, clicks each element asked
// for, and reports the script errors, the dialogs, the windows the clicks opened and
// whether a script the page's fields carried ever ran, in the page or in those windows
// (it would set window.__injected). One JSON object on standard output.
//
//   node hostile-page.js <page address> <id of an element to click> ...
'use strict';

const { openAndPlay, runSession } = require('./page-session');

// Runs in the page before its own scripts: keeps each window the page opens (the pages
// open them through window.open only), so that the check can look into it from the page.
function keepOpenedWindows() {
  const open = window.open;
  window.__opened = [];
  window.open = function (...args) {
    const w = open.apply(window, args);
    if (w) window.__opened.push(w);
    return w;
  };
}

runSession(async (page, result, args) => {
  const [url, ...ids] = args;
  await page.addInitScript(keepOpenedWindows);
  result.finished = await openAndPlay(page, url);
  result.clicked = [];
  for (const id of ids) {
    const here = await page.evaluate((i) => {
      const el = document.getElementById(i);
      if (!el) return false;
      el.click();
      return true;
    }, id);
    if (here) result.clicked.push(id);
  }
  // The tasks the clicks queued (navigations among them) run before this one returns.
  await page.evaluate(() => new Promise((done) => setTimeout(done, 0)));
  result.opened = [];
  result.injected = [];
  await page.waitForFunction(() => document.readyState === 'complete' && window.__opened.every((w) => {
    try { return w.closed || w.document.readyState === 'complete'; } catch (e) { return true; }
  }), null, { timeout: 30000 });
  const seen = await page.evaluate(() => [window, ...window.__opened].map((w) => {
    try {
      return { url: w.location.href, injected: w.__injected === undefined ? null : String(w.__injected) };
    } catch (e) {
      return { url: 'not readable', injected: null }; // another origin: none of the page's scripts
    }
  }));
  for (const [k, w] of seen.entries()) {
    if (k) result.opened.push(w.url);
    if (w.injected !== null) result.injected.push(w.injected);
  }
  result.address = page.url();
});
