// How long a page may take, on a heavily loaded machine, to load and then to play its
// columns. Each is a wait for the condition: a page that is ready sooner goes on at once.
'use strict';

const LOAD_TIMEOUT = 90000;
const PLAY_TIMEOUT = 60000;

// Runs in the page: its loading state, and what of it can hold the load event back (a
// picture, a frame or a media element that has not got its data yet).
function loadingState() {
  const media = Array.from(document.querySelectorAll('audio, video')).map((m) =>
    m.tagName.toLowerCase() + ' ' + m.currentSrc + ' readyState ' + m.readyState + ' networkState ' + m.networkState +
    (m.error ? ' error ' + m.error.code : ''));
  const pictures = Array.from(document.images).filter((i) => !i.complete).map((i) => 'img ' + i.currentSrc);
  const frames = Array.from(document.querySelectorAll('iframe, frame')).map((f) => {
    let inner = 'not readable';
    try { inner = f.contentDocument ? f.contentDocument.readyState : 'no document'; } catch (e) { /* another origin */ }
    return f.tagName.toLowerCase() + ' ' + f.src + ' ' + inner;
  });
  return 'the document is ' + document.readyState + [...media, ...pictures, ...frames].map((x) => '\n    ' + x).join('');
}

// The document states that follow each load event a caller may wait for.
const READY_STATES = { domcontentloaded: ['interactive', 'complete'], load: ['complete'] };

// Opens the address and waits until the document has reached `waitUntil`
// ('domcontentloaded' or 'load'), as the document itself tells it. A page that starts to
// leave while it loads and is held (a check that keeps pages where they are) has its
// remaining loads cut short: it ends complete without a load event, and the browser's
// own load notice for it never comes. A page that does not get there in time fails with
// what it was still waiting for: its loading state and each request of the page that had
// not ended, so a held request is told from a slow machine.
//
// `page` is a playwright page or an engine page of engines.js (whose request notices are
// plain records that carry the request as `handle`).
async function openPage(page, url, waitUntil) {
  const open = new Map();
  const started = Date.now();
  const key = (r) => (r.handle || r);
  const sent = (r) => open.set(key(r), { r, at: Date.now() });
  const ended = (r) => open.delete(key(r));
  const describe = (r) => (typeof r.url === 'function' ? r.resourceType() + ' ' + r.url() : r.type + ' ' + r.url);
  page.on('request', sent);
  page.on('requestfinished', ended);
  page.on('requestfailed', ended);
  try {
    const response = await page.goto(url, { waitUntil: 'commit', timeout: LOAD_TIMEOUT });
    await page.waitForFunction((states) => states.includes(document.readyState), READY_STATES[waitUntil],
                               { polling: 100, timeout: Math.max(1, LOAD_TIMEOUT - (Date.now() - started)) });
    return response;
  } catch (e) {
    const state = await page.evaluate(loadingState).catch(() => 'not readable');
    const waiting = [...open.values()].map(({ r, at }) => describe(r) + ' (open ' + (Date.now() - at) + ' ms)');
    throw new Error(e.message + '\n  after ' + (Date.now() - started) + ' ms: ' + state +
                    (waiting.length ? '\n  requests not ended:\n    ' + waiting.join('\n    ') : '\n  no request is open'));
  } finally {
    page.off('request', sent);
    page.off('requestfinished', ended);
    page.off('requestfailed', ended);
  }
}

// Waits `ms` on the page's own clock: returns once every timer the page has set that falls
// due within `ms` from now has run, however slowly a loaded machine runs the page, where a
// pause of the check's own would end regardless of what the page has done. Not for a page
// whose clock the check holds (holdPageClock): its timers run only where the check moves it.
function waitOnPageClock(page, ms) {
  return page.evaluate((delay) => new Promise((resolve) => setTimeout(resolve, delay)), ms);
}

// Runs in the page: the colour [r, g, b] of a PNG's first pixel (base64), decoded by the
// page itself, as every engine draws it.
async function firstPixelOfPng(data) {
  const picture = new Image();
  picture.src = 'data:image/png;base64,' + data;
  await picture.decode();
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = 1;
  const context = canvas.getContext('2d');
  context.drawImage(picture, 0, 0);
  return Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3));
}

module.exports = { LOAD_TIMEOUT, PLAY_TIMEOUT, firstPixelOfPng, openPage, waitOnPageClock };
