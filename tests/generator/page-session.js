// The frame of the generator's page checks: headless Chromium on one page of the window
// size the pages are made for, every script error and dialog recorded, the checks' own
// steps run on it, and what they found printed as one JSON object.
'use strict';

const path = require('path');
const { chromium } = require(path.join(__dirname, '..', 'browser', 'node_modules', 'playwright-core'));
const { LOAD_TIMEOUT, PLAY_TIMEOUT, waitOnPageClock } = require(path.join(__dirname, '..', 'browser', 'page-waits'));

// Whether the page has loaded its media and played its columns.
function played(page) {
  return page
    .waitForFunction(() => window.chargementfait === '1' && window.finjouer === true, null, { timeout: PLAY_TIMEOUT })
    .then(() => true, () => false);
}

// Whether the page leaves for another: asked before the act that should make it leave.
function leaves(page) {
  return page.waitForNavigation({ timeout: LOAD_TIMEOUT }).then(() => true, () => false);
}

// Opens the address and waits until the page has loaded its media and played its columns.
async function openAndPlay(page, url) {
  await page.goto(url, { waitUntil: 'load', timeout: LOAD_TIMEOUT });
  const finished = await played(page);
  await waitOnPageClock(page, 200); // the last column's timers
  return finished;
}

// Holds the page's clock still from before its load: its timers run only where the check
// moves the clock on (page.clock.runFor), however slowly a loaded machine runs the check.
async function holdPageClock(page) {
  const origin = new Date('2026-01-01T00:00:00Z').getTime();
  await page.clock.install({ time: origin });
  await page.clock.pauseAt(origin + 1000);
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
  const png = await page.screenshot({ clip: { x: stage.left + x, y: stage.top + y, width: 1, height: 1 } });
  return page.evaluate(async (data) => {
    const picture = new Image();
    picture.src = 'data:image/png;base64,' + data;
    await picture.decode();
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = 1;
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    return Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3));
  }, png.toString('base64'));
}

// Records, from before the page's scripts run, every timer call the page runs (its timers
// are strings of script: window.__calls in order, window.__callTimes the page's time of
// each call's first run), the media events of every element with an id (media events do
// not bubble: they are heard on their way down; window.__events by id, each with the
// element's place in its file and the page's time) and the visitor's clicks. The page tells
// each of them on its console too: the returned `heard` gathers them without asking the page
// anything, where Chromium runs each of Playwright's page.evaluate calls as a user gesture,
// after which a page may play what no visitor's browser lets it play before a touch.
//   heard.calls, heard.callTimes          as above, of the latest page
//   heard.events[id], heard.clicks        the same, each click { when, blank: no element there }
//   heard.until(condition, ms)            resolves true once condition(heard) holds, false
//                                         when it does not hold within ms
async function recordTimersAndMedia(page) {
  const heard = { calls: [], callTimes: {}, events: {}, clicks: [], page: null };
  const waiting = new Set();
  page.on('console', (message) => {
    const text = message.text();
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
  await page.mouse.click(3, 3);
  return (await heard.until((h) => h.clicks.length > before, 10000)) ? heard.clicks[before] : null;
}

// The page frame's alerts to an old browser, in either language ("Il vous faut Netscape
// 7.00 ...", "You need Microsoft Internet Explorer 5.5 ...").
const OLD_BROWSER_ALERT = /^(Il vous faut|You need) /;

function runSession(steps) {
  (async () => {
    const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                            args: ['--no-sandbox', '--disable-gpu'] });
    const result = { errors: [], dialogs: [] };
    try {
      const page = await browser.newPage({ viewport: { width: 1024, height: 768 } });
      page.on('pageerror', (e) => result.errors.push(String(e.message)));
      page.on('dialog', async (d) => {
        result.dialogs.push(d.message());
        // The warning the pages give a browser older than the ones they were made for has
        // no place in a current browser: raised here, it is a fault of the page.
        if (OLD_BROWSER_ALERT.test(d.message())) result.errors.push('old-browser alert: ' + d.message());
        await d.dismiss();
      });
      await steps(page, result);
    } finally {
      await browser.close();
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

module.exports = { LOAD_TIMEOUT, clickBlankPoint, holdPageClock, leaves, nextPaintedFrame, openAndPlay, played,
                   recordTimersAndMedia, runSession, stagePixel, waitOnPageClock, waitUntilStill };
