// Opens a generated page in headless Chromium and holds its elements' transitions at
// chosen moments, so that what the browser draws can be compared without racing it.
//
// The page is an address (a preview's file URL), or the path of a published page, served
// with its site folder over loopback HTTP.
//
//   node effect-page.js <page> filters <folder> <element id> ...
//     Waits until every element has started its transition, pauses them all, and saves
//     screenshots of the window into the folder: before.png (the elements hidden),
//     at25.png, at50.png, at75.png, at110.png (each transition set to that share of its
//     duration) and shown.png (the transitions removed). Prints each element's box.
//   node effect-page.js <page> motions <element id> ...
//     Runs the page on the browser's fake clock, starts it, and reports where each box
//     is (against the stage) when it appears and at 25, 50, 75 and 110 % of its motion
//     (the motion tag's dur), and where its element is placed.
'use strict';

const path = require('path');
const { runSession } = require('./page-session');
const { serve } = require(path.join(__dirname, '..', 'browser', 'site-server'));

async function filters(page, result, url, folder, ids) {
  await page.goto(url, { waitUntil: 'load', timeout: 30000 });
  const started = (list) => list.every((id) => {
    const box = document.getElementById('o' + id);
    return box && box.zatoEffect;
  });
  if (!await page.waitForFunction(started, ids, { timeout: 20000 }).then(() => true, () => false)) {
    const missing = await page.evaluate((list) => list.filter((id) => {
      const box = document.getElementById('o' + id);
      return !box || !box.zatoEffect;
    }).map((id) => {
      const box = document.getElementById('o' + id);
      const inner = document.getElementById(id);
      return id + ': ' + (box ? 'shown ' + (inner && getComputedStyle(inner).visibility === 'visible')
                                + ', filter ' + box.zatoFilterText : 'no box');
    }), ids);
    throw new Error('no transition started for ' + missing.join('; '));
  }
  result.boxes = await page.evaluate((list) => {
    const out = {};
    for (const id of list) {
      const box = document.getElementById('o' + id);
      box.zatoEffect.pause();
      // The box as laid out, measured past the effect's end: a transform of the effect
      // (a stretch, a spin) must not change the measured box.
      const duration = box.zatoEffect.effect.getTiming().duration;
      const now = box.zatoEffect.currentTime;
      box.zatoEffect.currentTime = duration + 1;
      const b = box.getBoundingClientRect();
      box.zatoEffect.currentTime = now;
      out[id] = { left: b.left, top: b.top, width: b.width, height: b.height, duration };
    }
    return out;
  }, ids);
  const shot = (name) => page.screenshot({ path: path.join(folder, name + '.png') });
  const setVisibility = (value) => page.evaluate(([list, v]) => {
    for (const id of list) {
      document.getElementById('o' + id).style.visibility = v;
      document.getElementById(id).style.visibility = v;
    }
  }, [ids, value]);
  await setVisibility('hidden');
  await shot('before');
  await setVisibility('visible');
  for (const share of [25, 50, 75, 110]) {
    await page.evaluate(([list, s]) => {
      for (const id of list) {
        const effect = document.getElementById('o' + id).zatoEffect;
        effect.currentTime = effect.effect.getTiming().duration * s / 100;
      }
    }, [ids, share]);
    await shot('at' + share);
  }
  await page.evaluate((list) => {
    for (const id of list) document.getElementById('o' + id).zatoEffect.cancel();
  }, ids);
  await shot('shown');
}

async function motions(page, result, url, ids) {
  // The fake clock stands still but where the check moves it.
  const origin = new Date('2026-01-01T00:00:00Z').getTime();
  await page.clock.install({ time: origin });
  await page.clock.pauseAt(origin + 1000);
  await page.goto(url, { waitUntil: 'load', timeout: 30000 });
  const state = () => page.evaluate((list) => {
    const stage = document.getElementById('tab0').getBoundingClientRect();
    const out = {};
    for (const id of list) {
      const box = document.getElementById('o' + id);
      const tag = document.getElementById('v' + id);
      const b = box.getBoundingClientRect();
      out[id] = { left: Math.round(b.left - stage.left), top: Math.round(b.top - stage.top),
                  visible: getComputedStyle(document.getElementById(id)).visibility === 'visible',
                  place: { left: Math.round(window['exgauche' + id]), top: Math.round(window['exhaut' + id]) },
                  duration: tag ? parseFloat(tag.getAttribute('dur')) * 1000 : null };
    }
    return out;
  }, ids);
  // The page loads its media and starts its first column; its elements appear at once.
  let now = await state();
  for (let k = 0; k < 500 && !ids.every((id) => now[id].visible); ++k) {
    await page.clock.runFor(10);
    now = await state();
  }
  result.samples = { start: now };
  let elapsed = 0;
  const duration = Math.max(...ids.map((id) => now[id].duration || 0));
  for (const share of [25, 50, 75, 110]) {
    const at = Math.round(duration * share / 100);
    await page.clock.runFor(at - elapsed);
    elapsed = at;
    result.samples['at' + share] = await state();
  }
}

runSession(async (page, result) => {
  const [where, mode, ...rest] = process.argv.slice(2);
  let server = null;
  let url = where;
  if (!where.includes('://')) {
    server = await serve(path.dirname(where));
    url = 'http://127.0.0.1:' + server.address().port + '/' + encodeURIComponent(path.basename(where));
  }
  try {
    if (mode === 'filters') await filters(page, result, url, rest[0], rest.slice(1));
    else await motions(page, result, url, rest);
  } finally {
    if (server) server.close();
  }
});
