// Opens a generated page in headless Chromium, lets it play, clicks each element asked
// for, and reports the script errors, the dialogs, the windows the clicks opened and
// whether a script the page's fields carried ever ran, in the page or in those windows
// (it would set window.__injected). One JSON object on standard output.
//
//   node hostile-page.js <page address> <id of an element to click> ...
'use strict';

const { openAndPlay, runSession } = require('./page-session');

runSession(async (page, result) => {
  const [url, ...ids] = process.argv.slice(2);
  const windows = [];
  page.context().on('page', (p) => windows.push(p));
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
  for (const w of [page, ...windows]) {
    await w.waitForLoadState('load');
    if (w !== page) result.opened.push(w.url());
    const injected = await w.evaluate(() => window.__injected);
    if (injected !== undefined) result.injected.push(String(injected));
  }
  result.address = page.url();
});
