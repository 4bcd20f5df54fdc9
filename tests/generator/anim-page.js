// Opens a generated page with moving elements in a browser engine and samples, every
// 20 ms from the page's load on, the place in the stage and the visibility of the element
// boxes asked for;
// the sampling runs inside the page, beside the motion it watches. After the time given,
// prints the samples and the page's frame values as one JSON object.
//
//   node anim-page.js <page address> <milliseconds> <element id> ... [press=<key>x<count>@<ms>] ...
//   press: the key pressed <count> times <ms> after the page's load, on the page's clock
'use strict';

const { holdPageClock, openOnHeldClock, openPage, runPageClock, runSession, waitOnPageClock } = require('./page-session');

function record(ids) {
  window.__samples = [];
  const sample = () => {
    const boxes = {};
    const stage = document.getElementById('tab0');
    if (!stage) return;
    const origin = stage.getBoundingClientRect();
    for (const id of ids) {
      const outer = document.getElementById('o' + id);
      const inner = document.getElementById(id);
      if (!outer) continue;
      const place = outer.getBoundingClientRect();
      boxes[id] = { left: place.left - origin.left, top: place.top - origin.top,
                    visible: getComputedStyle(outer).visibility === 'visible'
                      && (!inner || getComputedStyle(inner).visibility === 'visible') };
    }
    window.__samples.push({ t: performance.now(), boxes });
  };
  window.addEventListener('load', () => { sample(); window.setInterval(sample, 20); });
}

runSession(async (page, result, args) => {
  const [url, duration, ...rest] = args;
  const ids = rest.filter((a) => !a.startsWith('press='));
  const presses = rest.filter((a) => a.startsWith('press=')).map((a) => {
    const [, key, count, at] = /^press=(\w+)x(\d+)@(\d+)$/.exec(a);
    return { key, count: Number(count), at: Number(at) };
  }).sort((a, b) => a.at - b.at);
  await page.addInitScript(record, ids);
  // Keys are pressed at the page's own time, so they land where they are meant to in the
  // timeline however slowly a loaded machine sends them.
  if (presses.length) await holdPageClock(page);
  if (presses.length) await openOnHeldClock(page, url);
  else await openPage(page, url, 'load');
  if (presses.length) {
    let now = 0;
    for (const p of presses) {
      await runPageClock(page, Math.max(0, p.at - now));
      now = Math.max(now, p.at);
      for (let k = 0; k < p.count; k++) await page.press(p.key);
    }
    await runPageClock(page, Math.max(0, Number(duration) - now));
  } else {
    await waitOnPageClock(page, Number(duration)); // the motion is sampled in the page meanwhile
  }
  Object.assign(result, await page.evaluate(() => ({
    samples: window.__samples,
    coefl: window.coefl, coefh: window.coefh, tabgauche: window.tabgauche, tabhaut: window.tabhaut,
    finished: window.finjouer === true,
  })));
});
