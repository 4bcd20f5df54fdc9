// Opens a generated page with moving elements in headless Chromium and samples, every
// 20 ms from the page's load on, the place and visibility of the element boxes asked for;
// the sampling runs inside the page, beside the motion it watches. After the time given,
// prints the samples and the page's frame values as one JSON object.
//
//   node anim-page.js <page address> <milliseconds> <element id> ...
'use strict';

const { runSession } = require('./page-session');

function record(ids) {
  window.__samples = [];
  const sample = () => {
    const boxes = {};
    for (const id of ids) {
      const outer = document.getElementById('o' + id);
      const inner = document.getElementById(id);
      if (!outer) continue;
      boxes[id] = { left: parseFloat(outer.style.left), top: parseFloat(outer.style.top),
                    visible: getComputedStyle(outer).visibility === 'visible'
                      && (!inner || getComputedStyle(inner).visibility === 'visible') };
    }
    window.__samples.push({ t: performance.now(), boxes });
  };
  window.addEventListener('load', () => { sample(); window.setInterval(sample, 20); });
}

runSession(async (page, result) => {
  const [url, duration, ...ids] = process.argv.slice(2);
  await page.addInitScript(record, ids);
  await page.goto(url, { waitUntil: 'load', timeout: 30000 });
  await page.waitForTimeout(Number(duration));
  Object.assign(result, await page.evaluate(() => ({
    samples: window.__samples,
    coefl: window.coefl, coefh: window.coefh, tabgauche: window.tabgauche, tabhaut: window.tabhaut,
    finished: window.finjouer === true,
  })));
});
