// Opens a generated page with videos or Flash movies, as a visitor does: the page plays its
// columns, the visitor clicks a blank point of the page (outside the stage), and the check
// waits until each box named shows its colour and, for a video, its element plays on.
// Prints, for each box, the pixel seen and its video element's state, with the failed
// requests, as one JSON object.
//
//   node video-page.js <page address> <box>...
//   node video-page.js --serve <site folder> <page> <box>...
//   <box>: <element id>:<r>,<g>,<b>:<x>,<y> (the point in the stage), e.g. 2:200,40,120:120,100;
//          a colour "-" looks at the box once, waiting for none
'use strict';

const path = require('path');
const { nextPaintedFrame, openAndPlay, runSession, stagePixel } = require('./page-session');
const { serve } = require(path.join(__dirname, '..', 'browser', 'site-server'));

const WAIT = 60000;

function near(pixel, want) {
  return pixel.every((v, k) => Math.abs(v - want[k]) <= 24);
}

// Runs in the page before its own scripts: the events of its video elements, with where
// each stood, so that a video that stops tells how.
function recordVideoEvents() {
  window.__videoEvents = [];
  for (const type of ['playing', 'pause', 'waiting', 'stalled', 'seeking', 'seeked', 'ended', 'error', 'volumechange']) {
    document.addEventListener(type, (e) => {
      if (e.target.tagName === 'VIDEO') window.__videoEvents.push([type, e.target.currentTime, e.target.muted].join(' '));
    }, true);
  }
}

runSession(async (page, result, given) => {
  let args = given;
  let server = null;
  let url = args[0];
  if (args[0] === '--serve') {
    server = await serve(args[1]);
    url = 'http://127.0.0.1:' + server.address().port + '/' + args[2];
    args = args.slice(3);
  } else {
    args = args.slice(1);
  }
  result.failedRequests = [];
  page.on('requestfailed', (r) => result.failedRequests.push(r.url + ' ' + r.why));
  page.on('response', (r) => { if (r.status >= 400) result.failedRequests.push(r.url + ' ' + r.status); });
  await page.addInitScript(recordVideoEvents);
  try {
    result.finished = await openAndPlay(page, url);
    await page.click(2, 2);
    result.boxes = {};
    for (const arg of args) {
      const [id, colour, point] = arg.split(':');
      const want = colour === '-' ? null : colour.split(',').map(Number);
      const [x, y] = point.split(',').map(Number);
      const box = { };
      // A video plays on: its time goes past the first frames.
      box.played = await page.waitForFunction((n) => {
        const v = document.querySelector('#o' + n + ' video');
        return !v || (v.currentTime > 0.3 && v.readyState >= 2);
      }, id, { timeout: WAIT }).then(() => true, () => false);
      const until = want ? Date.now() + WAIT : 0;
      do {
        box.pixel = await stagePixel(page, x, y);
        if (want && near(box.pixel, want)) break;
        if (want) await nextPaintedFrame(page); // read again once the page has drawn anew
      } while (Date.now() < until);
      box.shows = !!want && near(box.pixel, want);
      box.video = await page.evaluate((n) => {
        const v = document.querySelector('#o' + n + ' video');
        return v && { src: v.currentSrc, at: v.currentTime, paused: v.paused, width: v.videoWidth,
                      height: v.videoHeight, error: v.error && v.error.code };
      }, id);
      box.flashPlayer = await page.evaluate((n) => !!document.querySelector('#o' + n + ' ruffle-object, #o' + n + ' ruffle-embed'), id);
      result.boxes[id] = box;
    }
    result.videoEvents = await page.evaluate(() => window.__videoEvents);
  } finally {
    if (server) server.close();
  }
});
