// The frame of the generator's page checks: one page of the window size the pages are made
// for, in the engine asked for (--engine=chromium|firefox|webkit among the arguments,
// Chromium otherwise; tests/browser/engines.js), every script error and dialog recorded,
// the checks' own steps run on it, and what they found printed as one JSON object.
'use strict';

const path = require('path');
const { engineArgument, launch, pollUntil } = require(path.join(__dirname, '..', 'browser', 'engines'));
const { LOAD_TIMEOUT, PLAY_TIMEOUT, firstPixelOfPng, openPage, waitOnPageClock } = require(path.join(__dirname, '..', 'browser', 'page-waits'));

// Whether the page has loaded its media and played its columns.
function played(page) {
  return page
    .waitForFunction(() => window.chargementfait === '1' && window.finjouer === true, null, { timeout: PLAY_TIMEOUT })
    .then(() => true, () => false);
}

// Whether the page leaves for another: asked before the act that should make it leave.
// Heard from the engine, with nothing run in the page.
function leaves(page, timeout = LOAD_TIMEOUT) {
  return new Promise((resolve) => {
    const left = () => { clearTimeout(late); resolve(true); };
    const late = setTimeout(() => { page.off('committed', left); resolve(false); }, timeout);
    page.once('committed', left);
  });
}

// Opens the address and waits until the page has loaded its media and played its columns.
async function openAndPlay(page, url) {
  await openPage(page, url, 'load');
  const finished = await played(page);
  await waitOnPageClock(page, 200); // the last column's timers
  return finished;
}

// Runs in the page before its own scripts: the page's clock stands still at `origin` + 1 s.
// Its timers (setTimeout, setInterval) and its time (Date) move only where the check moves
// the clock on (window.__runClock), each timer run in the order it falls due.
function heldClock(origin) {
  const timers = new Map();
  let now = origin;
  let next = 1;
  const RealDate = Date;
  function HeldDate(...args) {
    if (!(this instanceof HeldDate)) return new RealDate(now).toString();
    return args.length ? new RealDate(...args) : new RealDate(now);
  }
  HeldDate.prototype = RealDate.prototype;
  HeldDate.now = () => now;
  HeldDate.UTC = RealDate.UTC;
  HeldDate.parse = RealDate.parse;
  window.Date = HeldDate;
  const set = (repeat) => function (code, ms, ...rest) {
    const id = next++;
    const delay = Math.max(0, Number(ms) || 0);
    timers.set(id, { code, rest, due: now + delay, every: repeat ? Math.max(1, delay) : 0, order: id });
    return id;
  };
  window.setTimeout = set(false);
  window.setInterval = set(true);
  window.clearTimeout = window.clearInterval = (id) => { timers.delete(id); };
  window.__runClock = (ms) => {
    const until = now + ms;
    for (;;) {
      let first = null;
      for (const [id, t] of timers)
        if (t.due <= until && (!first || t.due < first[1].due || (t.due === first[1].due && t.order < first[1].order))) first = [id, t];
      if (!first) break;
      const [id, t] = first;
      now = Math.max(now, t.due);
      if (t.every) t.due += t.every, t.order = next++;
      else timers.delete(id);
      if (typeof t.code === 'function') t.code(...t.rest);
      else (0, eval)(String(t.code));
    }
    now = until;
  };
}

// Holds the page's clock still from before its load: its timers run only where the check
// moves the clock on (runPageClock), however slowly a loaded machine runs the check.
function holdPageClock(page) {
  return page.addInitScript(heldClock, new Date('2026-01-01T00:00:01Z').getTime());
}

// Moves the held clock of the page on by `ms`, running each timer that falls due meanwhile.
function runPageClock(page, ms) {
  return page.evaluate((delay) => window.__runClock(delay), ms);
}

// Waits until fn(arg), run in a page whose clock the check holds, is true; false when it is
// not within `timeout`. Asked from the check at intervals: a wait of the engine's own would
// run on the page's held timers.
function untilOnHeldClock(page, fn, arg, timeout = LOAD_TIMEOUT) {
  return pollUntil((f, a) => page.evaluate(f, a), fn, arg, { timeout }).then(() => true, () => false);
}

// Opens the address in a page whose clock the check holds and waits until it has loaded.
async function openOnHeldClock(page, url) {
  await page.goto(url);
  if (!await untilOnHeldClock(page, () => document.readyState === 'complete')) throw new Error(url + ' did not load');
}

// Waits until the boxes the selector finds keep their places over five polls of the page's
// own timers in a row. A motion steps on those timers too, so a box still over that many
// turns has ended its motion, however slowly the machine runs the page.
async function waitUntilStill(page, selector) {
  return page.waitForFunction((boxes) => {
    const places = Array.from(document.querySelectorAll(boxes)).map((e) => {
      const b = e.getBoundingClientRect();
      return [b.left, b.top, b.width, b.height].join(',');
    }).join(';');
    const seen = window.stillBoxesSeen || (window.stillBoxesSeen = { places: null, polls: 0 });
    if (places === seen.places) seen.polls++;
    else seen.places = places, seen.polls = 0;
    return seen.polls >= 5;
  }, selector, { polling: 100, timeout: 30000 }).then(() => true, () => false);
}

// The colour [r, g, b] the page shows at the point (x, y) of the stage table, as drawn on
// the screen.
async function stagePixel(page, x, y) {
  const stage = await page.evaluate(() => {
    const box = document.getElementById('tab0').getBoundingClientRect();
    return { left: box.left, top: box.top };
  });
  // A whole pixel of the window: Firefox takes a fractional one for none.
  const clip = { x: Math.floor(stage.left + x), y: Math.floor(stage.top + y), width: 1, height: 1 };
  const png = await page.screenshot(clip).catch(async (e) => {
    const view = await page.evaluate(() => [innerWidth, innerHeight, scrollX, scrollY, document.documentElement.scrollHeight]);
    throw new Error('the pixel ' + JSON.stringify(clip) + ' of the window [width, height, scrolled, document height] ' +
                    JSON.stringify(view) + ': ' + e.message);
  });
  return page.evaluate(firstPixelOfPng, png.toString('base64'));
}

// Records, from before the page's scripts run, every timer call the page runs (its timers
// are strings of script: window.__calls in order, window.__callTimes the page's time of
// each call's first run), the media events of every element with an id (media events do
// not bubble: they are heard on their way down; window.__events by id, each with the
// element's place in its file and the page's time) and the visitor's clicks. The page tells
// each of them on its console too, with each play() the browser refused before a touch (as
// the media event "refused") and the start of each document: the returned `heard` gathers
// them without asking the page anything, where Chromium and Firefox run each page.evaluate as a user gesture, after which
// a page may play what no visitor's browser lets it play before a touch.
//   heard.page                            the latest page heard (its time origin)
//   heard.calls, heard.callTimes          as above, of the latest page
//   heard.events[id], heard.clicks        the same, each click { when, blank: no element there }
//   heard.until(condition, ms)            resolves true once condition(heard) holds, false
//                                         when it does not hold within ms
async function recordTimersAndMedia(page) {
  const heard = { calls: [], callTimes: {}, events: {}, clicks: [], page: null };
  const waiting = new Set();
  page.on('console', ({ text }) => {
    if (!text.startsWith('stelvane-check ')) return;
    const told = JSON.parse(text.substring(15));
    if (told.page !== heard.page) Object.assign(heard, { calls: [], callTimes: {}, events: {}, clicks: [], page: told.page });
    if (told.kind === 'call') {
      heard.calls.push(told.code);
      if (!(told.code in heard.callTimes)) heard.callTimes[told.code] = told.when;
    } else if (told.kind === 'media') {
      (heard.events[told.id] = heard.events[told.id] || []).push({ type: told.type, at: told.at, when: told.when });
    } else if (told.kind === 'click') {
      heard.clicks.push({ when: told.when, blank: told.blank });
    }
    // told.kind 'start': the page has begun, nothing more to note.
    for (const w of waiting) w();
  });
  heard.until = (condition, ms) => new Promise((resolve) => {
    const check = () => {
      if (!condition(heard)) return;
      waiting.delete(check);
      clearTimeout(late);
      resolve(true);
    };
    const late = setTimeout(() => { waiting.delete(check); resolve(false); }, ms);
    waiting.add(check);
    check();
  });
  await page.addInitScript(() => {
    const page = String(performance.timeOrigin);
    const tell = (what) => console.debug('stelvane-check ' + JSON.stringify(Object.assign({ page, when: Date.now() }, what)));
    window.__calls = [];
    window.__callTimes = {};
    window.__events = {};
    tell({ kind: 'start' });
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function (...args) {
      const playing = play.apply(this, args);
      const el = this;
      if (playing && el.id) {
        playing.catch((e) => {
          if (e && e.name === 'NotAllowedError') tell({ kind: 'media', id: el.id, type: 'refused', at: el.currentTime });
        });
      }
      return playing;
    };
    for (const type of ['playing', 'pause', 'ended', 'error']) {
      document.addEventListener(type, (e) => {
        const el = e.target;
        if (!el || !el.id) return;
        (window.__events[el.id] = window.__events[el.id] || []).push({ type, at: el.currentTime, when: Date.now() });
        tell({ kind: 'media', id: el.id, type, at: el.currentTime });
      }, true);
    }
    window.addEventListener('click', (e) => {
      let blank = true;
      for (let el = e.target; el && blank; el = el.parentElement)
        blank = !/^o\d+$/.test(el.id || '') && !el.onclick && el.tagName !== 'A';
      tell({ kind: 'click', blank });
    }, true);
    const plain = window.setTimeout;
    window.setTimeout = function (code, ms, ...rest) {
      if (typeof code !== 'string') return plain.call(window, code, ms, ...rest);
      return plain.call(window, () => {
        window.__calls.push(code);
        if (!(code in window.__callTimes)) window.__callTimes[code] = Date.now();
        tell({ kind: 'call', code });
        (0, eval)(code);
      }, ms);
    };
  });
  return heard;
}

// A visitor's click at a point of the window where the page shows no element (the corner
// of the stage of the checks' pages, which place none there); returns the page's record of
// it ({ when, blank }), or null when the page did not hear it.
async function clickBlankPoint(page, heard) {
  const before = heard.clicks.length;
  await page.click(3, 3);
  return (await heard.until((h) => h.clicks.length > before, 10000)) ? heard.clicks[before] : null;
}

// Fills a form field as a visitor's entry does, with the events the page hears of it: a
// text into a box, or a list's choice by its index.
function fillField(page, selector, value) {
  return page.evaluate(([s, v]) => {
    const field = document.querySelector(s);
    field.focus();
    if (field.tagName === 'SELECT') field.selectedIndex = v;
    else field.value = v;
    field.dispatchEvent(new Event('input', { bubbles: true }));
    field.dispatchEvent(new Event('change', { bubbles: true }));
  }, [selector, value]);
}

// The page frame's alerts to an old browser, in either language ("Il vous faut Netscape
// 7.00 ...", "You need Microsoft Internet Explorer 5.5 ...").
const OLD_BROWSER_ALERT = /^(Il vous faut|You need) /;

// Runs the check's steps(page, result, args) on a page of the engine asked for, `args`
// being the check's own arguments (the engine's taken out).
function runSession(steps) {
  (async () => {
    const { engine: name, args } = engineArgument(process.argv.slice(2));
    const engine = await launch(name);
    const result = { engine: name, errors: [], dialogs: [] };
    try {
      const page = await engine.newPage();
      page.on('scripterror', (message) => result.errors.push(message));
      page.on('dialog', ({ message }) => {
        result.dialogs.push(message);
        // The warning the pages give a browser older than the ones they were made for has
        // no place in a current browser: raised here, it is a fault of the page.
        if (OLD_BROWSER_ALERT.test(message)) result.errors.push('old-browser alert: ' + message);
      });
      await steps(page, result, args);
    } finally {
      await engine.close();
    }
    process.stdout.write(JSON.stringify(result) + '\n');
  })().catch((e) => {
    process.stderr.write(String(e && e.stack || e) + '\n');
    process.exit(1);
  });
}

// Resolves once the page has painted again (two animation frames on): what a screenshot
// reads next is the page as it drew itself since.
async function nextPaintedFrame(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

module.exports = { LOAD_TIMEOUT, PLAY_TIMEOUT, clickBlankPoint, fillField, holdPageClock, leaves, nextPaintedFrame, openAndPlay,
                   openOnHeldClock, openPage, played, recordTimersAndMedia, runPageClock, runSession, stagePixel,
                   untilOnHeldClock, waitOnPageClock, waitUntilStill };
