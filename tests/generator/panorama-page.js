// Opens a generated page with a panorama in a browser engine on a held clock, lets one
// second of the page's time pass, and films the panorama's box with a margin around it.
// Prints the stage's origin and scale and the place filmed as one JSON object.
//
//   node panorama-page.js <page address> <panorama id> <left> <top> <width> <height> <margin> <png file>
'use strict';

const fs = require('fs');
const { holdPageClock, nextPaintedFrame, openOnHeldClock, runPageClock, runSession, untilOnHeldClock } = require('./page-session');

runSession(async (page, result, args) => {
  const [url, id, ...rest] = args;
  const [left, top, width, height, margin] = rest.slice(0, 5).map(Number);
  const file = rest[5];
  await holdPageClock(page);
  await openOnHeldClock(page, url);
  result.loaded = await untilOnHeldClock(page, (n) => {
    const img = document.getElementById('i' + n);
    return !!img && img.complete && img.naturalWidth > 0;
  }, id);
  await runPageClock(page, 1000);
  await nextPaintedFrame(page);
  const stage = await page.evaluate(() => {
    const box = document.getElementById('tab0').getBoundingClientRect();
    return { left: box.left, top: box.top, coefl: window.coefl, coefh: window.coefh };
  });
  Object.assign(result, stage);
  result.clip = { x: Math.round(stage.left + left - margin), y: Math.round(stage.top + top - margin),
                  width: width + 2 * margin, height: height + 2 * margin };
  fs.writeFileSync(file, await page.screenshot(result.clip));
  result.visible = await page.evaluate((n) => getComputedStyle(document.getElementById(n)).visibility, id);
});
