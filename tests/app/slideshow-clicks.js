// Opens a generated slideshow page in a browser engine (Chromium unless --engine= says
// another) and clicks the middle of its stage
// again and again, as a viewer goes through the show, reporting after each click the page
// the browser is on. One JSON object on standard output.
//
//   node slideshow-clicks.js <page address> <clicks>
'use strict';

const { LOAD_TIMEOUT, openPage, runSession, waitOnPageClock } = require('../generator/page-session');

// Notes in the page when it starts to leave for another, so that the check waits for the
// next page rather than reading the one that is going.
function noteLeaving() {
  if (window.navigation) window.navigation.addEventListener('navigate', () => { window.showLeaving = true; });
}

// The page has loaded its media and has played on to a column that waits for the viewer.
async function ready(page) {
  await page.waitForFunction(() => !window.showLeaving && window.chargementfait === '1' && window.finjouer === true &&
                             document.readyState === 'complete', null, { timeout: LOAD_TIMEOUT });
  await waitOnPageClock(page, 100); // the column's elements appear on timers of no delay
}

runSession(async (page, result) => {
  const [url, clicks] = process.argv.slice(2);
  result.pages = [];
  await page.addInitScript(noteLeaving);
  await openPage(page, url, 'load');
  await ready(page);
  for (let n = 0; n < Number(clicks); ++n) {
    const stage = await page.evaluate(() => {
      const table = document.querySelector('table');
      const box = (table || document.body).getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    });
    await page.click(stage.x, stage.y);
    // The click moves the show on in the page, on its timers, or starts to leave for the
    // next page; a page that has gone ends this wait early.
    await waitOnPageClock(page, 300).catch(() => {});
    await ready(page);
    result.pages.push(decodeURIComponent(new URL(page.url()).pathname.split('/').pop()));
  }
});
