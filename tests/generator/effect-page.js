// Opens a generated page in a browser engine and holds its elements' transitions at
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
//   node effect-page.js <page> leaving <folder> <element id> ... at-once <element id> ...
//     Waits until every element before "at-once" plays its disappearing effect and every
//     one after it is hidden or leaving, pauses the effects, and saves before.png,
//     at25.png ... at110.png as above; then lets the effects end and reports each pair
//     as it is left ("ended"), and saves shown.png (the elements shown, no effect).
//     Prints each box, and for the elements after "at-once" whether one played.
//   node effect-page.js <page> races <element id> ...
//     Holds the disappearing effects at half their duration, shows the first element
//     again with apparone and the second with apparvite, hides the third with
//     disparvite and the rest with DisparTout, and reports each pair after each step
//     (visible, z-index, whether an effect still plays on it).
//   node effect-page.js <page> background <folder>
//     Runs the page on the browser's fake clock until its background has been painted
//     (old.png) and a new one has started its transition, holds that transition, and saves
//     before.png, at25.png, at50.png, at75.png and at110.png (the transition at that share
//     of its duration, before.png at its start) and shown.png (the transition removed).
//     Prints the stage's box and the transition's duration.
//   node effect-page.js <page> motions <element id> ...
//     Runs the page on the browser's fake clock, starts it, and reports where each box
//     is (against the stage) when it appears and at 25, 50, 75 and 110 % of its motion
//     (the motion tag's dur), and where its element is placed.
'use strict';

const fs = require('fs');
const path = require('path');
const { holdPageClock, nextPaintedFrame, openOnHeldClock, openPage, runPageClock, runSession,
        untilOnHeldClock } = require('./page-session');
const { serve } = require(path.join(__dirname, '..', 'browser', 'site-server'));

async function filters(page, result, url, folder, ids) {
  await openPage(page, url, 'load');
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
  await shootMoments(page, folder, ids);
  await page.evaluate((list) => {
    for (const id of list) document.getElementById('o' + id).zatoEffect.cancel();
  }, ids);
  await shot(page, folder, 'shown');
}

// A screenshot once a frame has been painted with what the page was just set to (a
// loaded machine may not have painted it yet).
const shot = async (page, folder, name) => {
  await nextPaintedFrame(page);
  fs.writeFileSync(path.join(folder, name + '.png'), await page.screenshot());
};

function setVisibility(page, ids, value) {
  return page.evaluate(([list, v]) => {
    for (const id of list) {
      document.getElementById('o' + id).style.visibility = v;
      document.getElementById(id).style.visibility = v;
    }
  }, [ids, value]);
}

// Screenshots of the held effects: before.png (the elements hidden), then at25.png,
// at50.png, at75.png and at110.png (each effect set to that share of its duration).
async function shootMoments(page, folder, ids) {
  await setVisibility(page, ids, 'hidden');
  await shot(page, folder, 'before');
  await setVisibility(page, ids, 'visible');
  for (const share of [25, 50, 75, 110]) {
    await page.evaluate(([list, s]) => {
      for (const id of list) {
        const effect = document.getElementById('o' + id).zatoEffect;
        effect.currentTime = effect.effect.getTiming().duration * s / 100;
      }
    }, [ids, share]);
    await shot(page, folder, 'at' + share);
  }
}

// Defined in the page before its scripts: whether the element's disappearing effect
// plays (the shared script plays the element's own effect backwards), and the pair as
// the visitor meets it.
function pageHelpers() {
// Each disappearing effect is held from the moment it is made, so that a busy machine,
// slow to hand the page over, cannot let one end and hide its pair before it is seen.
(() => {
  const animate = Element.prototype.animate;
  Element.prototype.animate = function (...args) {
    const run = animate.apply(this, args);
    if (run.effect && run.effect.getTiming().direction === 'reverse') run.pause();
    return run;
  };
})();
window.__leavingOf = (id) => {
  const run = document.getElementById('o' + id).zatoEffect;
  return run && run.playState !== 'idle' && run.effect.getTiming().direction === 'reverse' ? run : null;
};
window.__pairState = (id) => {
  const box = document.getElementById('o' + id);
  const inner = document.getElementById(id);
  const run = box.zatoEffect;
  return { visible: getComputedStyle(box).visibility === 'visible' && getComputedStyle(inner).visibility === 'visible',
           zIndex: box.style.zIndex, playing: !!run && run.playState !== 'idle' && run.playState !== 'finished' };
};
window.__states = (list) => Object.fromEntries(list.map((id) => [id, window.__pairState(id)]));
}

// Waits until every element's disappearing effect is there (each held from its start).
async function holdLeaving(page, url, ids) {
  await page.addInitScript(pageHelpers);
  await openPage(page, url, 'load');
  const started = (list) => list.every((id) => window.__leavingOf(id));
  if (!await page.waitForFunction(started, ids, { timeout: 20000 }).then(() => true, () => false)) {
    const states = await page.evaluate((list) => JSON.stringify(window.__states(list)), ids);
    throw new Error('no disappearing effect for some of ' + states);
  }
}

async function leaving(page, result, url, folder, ids, atOnce) {
  await holdLeaving(page, url, ids);
  const settled = (list) => list.every((id) => window.__leavingOf(id) || !window.__pairState(id).visible);
  await page.waitForFunction(settled, atOnce, { timeout: 20000 }).catch(() => {});
  result.atOnce = await page.evaluate((list) => Object.fromEntries(list.map((id) =>
    [id, Object.assign(window.__pairState(id), { leaving: !!window.__leavingOf(id) })])), atOnce);
  result.boxes = await page.evaluate((list) => {
    const out = {};
    for (const id of list) {
      // Measured where the effect still shows the whole box: a transform at its end
      // (a stretch) must not change the measured box.
      const run = window.__leavingOf(id);
      run.currentTime = 0;
      const b = document.getElementById('o' + id).getBoundingClientRect();
      out[id] = { left: b.left, top: b.top, width: b.width, height: b.height,
                  duration: run.effect.getTiming().duration };
    }
    return out;
  }, ids);
  await shootMoments(page, folder, ids);
  // Played on from past their end, the effects finish, and the script hides each pair.
  await page.evaluate((list) => {
    for (const id of list) window.__leavingOf(id).play();
  }, ids);
  const hidden = (list) => list.every((id) => !window.__pairState(id).visible);
  await page.waitForFunction(hidden, ids, { timeout: 20000 }).catch(() => {});
  result.ended = await page.evaluate((list) => window.__states(list), ids);
  await setVisibility(page, ids, 'visible');
  await shot(page, folder, 'shown');
}

async function races(page, result, url, ids) {
  await holdLeaving(page, url, ids);
  const [again, againAtOnce, quick] = ids;
  await page.evaluate((list) => {
    for (const id of list) {
      const run = window.__leavingOf(id);
      run.currentTime = run.effect.getTiming().duration / 2;
    }
  }, ids);
  // Shown again halfway: apparone plays the appearing effect (held here at its end),
  // apparvite shows at once.
  result.leftEffects = await page.evaluate(([a, b]) => {
    const left = [a, b].map((id) => document.getElementById('o' + id).zatoEffect);
    apparone(Number(a));
    apparvite(Number(b));
    const shown = document.getElementById('o' + a).zatoEffect;
    if (shown && shown !== left[0]) shown.finish();
    return Object.fromEntries([a, b].map((id, k) => [id, left[k].playState]));
  }, [again, againAtOnce]);
  // Two frames on, a finishing disappearing effect would have hidden its pair.
  await nextPaintedFrame(page);
  result.shownAgain = await page.evaluate((list) => window.__states(list), [again, againAtOnce]);
  result.hiddenQuickly = await page.evaluate((id) => {
    disparvite(Number(id));
    return window.__states([id]);
  }, quick);
  result.clearedAll = await page.evaluate((list) => {
    DisparTout();
    return window.__states(list);
  }, ids.slice(3));
}

async function background(page, result, url, folder) {
  await holdPageClock(page);
  await openOnHeldClock(page, url);
  const layer = () => page.evaluate(() => {
    const fond = document.getElementById('ofond');
    return { painted: !!fond.style.backgroundColor || !!fond.style.backgroundImage, playing: !!fond.zatoEffect };
  });
  // The first background comes at once, the next one a second later.
  let now = await layer();
  for (let k = 0; k < 500 && !now.painted; ++k) {
    await runPageClock(page, 10);
    now = await layer();
  }
  if (now.playing || !now.painted) throw new Error('the first background did not come alone: ' + JSON.stringify(now));
  // A picture background is painted once its file has come (served, it may still load).
  await page.evaluate(async () => {
    const picture = /url\("?([^")]*)"?\)/.exec(document.getElementById('ofond').style.backgroundImage);
    if (!picture) return;
    const file = new Image();
    file.src = picture[1];
    await file.decode().catch(() => {});
  });
  await shot(page, folder, 'old');
  for (let k = 0; k < 500 && !now.playing; ++k) {
    await runPageClock(page, 10);
    now = await layer();
  }
  if (!now.playing) throw new Error('the second background played no transition');
  result.stage = await page.evaluate(() => {
    const run = document.getElementById('ofond').zatoEffect;
    run.pause();
    const b = document.getElementById('tab0').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height, duration: run.effect.getTiming().duration };
  });
  for (const share of [0, 25, 50, 75, 110]) {
    await page.evaluate((s) => {
      const run = document.getElementById('ofond').zatoEffect;
      run.currentTime = run.effect.getTiming().duration * s / 100;
    }, share);
    await shot(page, folder, share ? 'at' + share : 'before');
  }
  await page.evaluate(() => document.getElementById('ofond').zatoEffect.finish());
  // Once the transition has ended, the old background's copy is gone.
  result.underGone = await untilOnHeldClock(page, () => {
    const under = document.getElementById('zato_fondavant');
    return !under || getComputedStyle(under).display === 'none';
  }, null, 10000);
  await shot(page, folder, 'shown');
}

async function motions(page, result, url, ids) {
  await holdPageClock(page);
  await openOnHeldClock(page, url);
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
    await runPageClock(page, 10);
    now = await state();
  }
  result.samples = { start: now };
  let elapsed = 0;
  const duration = Math.max(...ids.map((id) => now[id].duration || 0));
  for (const share of [25, 50, 75, 110]) {
    const at = Math.round(duration * share / 100);
    await runPageClock(page, at - elapsed);
    elapsed = at;
    result.samples['at' + share] = await state();
  }
}

runSession(async (page, result, args) => {
  const [where, mode, ...rest] = args;
  let server = null;
  let url = where;
  if (!where.includes('://')) {
    server = await serve(path.dirname(where));
    url = 'http://127.0.0.1:' + server.address().port + '/' + encodeURIComponent(path.basename(where));
  }
  try {
    if (mode === 'filters') await filters(page, result, url, rest[0], rest.slice(1));
    else if (mode === 'leaving') {
      const cut = rest.indexOf('at-once');
      await leaving(page, result, url, rest[0], rest.slice(1, cut), rest.slice(cut + 1));
    } else if (mode === 'races') await races(page, result, url, rest);
    else if (mode === 'background') await background(page, result, url, rest[0]);
    else await motions(page, result, url, rest);
  } finally {
    if (server) server.close();
  }
});
