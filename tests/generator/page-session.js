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

// The page frame's alerts to an old browser, in either language ("Il vous faut Netscape
// 7.00 ...", "You need Microsoft Internet Explorer 5.5 ...").
const OLD_BROWSER_ALERT = /^(Il vous faut|You need) /;

function runSession(steps) {
  (async () => {
    const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                            args: ['--no-sandbox', '--disable-gpu',
                                                   '--autoplay-policy=no-user-gesture-required'] });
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

module.exports = { LOAD_TIMEOUT, holdPageClock, leaves, openAndPlay, played, runSession, stagePixel, waitOnPageClock,
                   waitUntilStill };
