// Opens a generated page with sounds and videos in headless Chromium, lets it play until
// each media element named has had its events, and reports every media element the page
// wrote (its tag, address, place against the stage, whether it shows, the events it had and
// where it stood), and every timer call the page ran. One JSON object on standard output.
//
//   node media-page.js <page address> [<id>:<event>,<event>...]...
//   e.g. t62:playing,pause   the sound t62 must have started, then stopped
'use strict';

const { openAndPlay, runSession } = require('./page-session');

runSession(async (page, result) => {
  const [url, ...awaited] = process.argv.slice(2);
  // The page's timers are strings of script: each one is recorded when it runs. Media
  // events do not bubble: they are heard on their way down.
  await page.addInitScript(() => {
    window.__calls = [];
    window.__events = {};
    for (const type of ['playing', 'pause', 'ended', 'error']) {
      document.addEventListener(type, (e) => {
        const el = e.target;
        if (!el || !el.id) return;
        (window.__events[el.id] = window.__events[el.id] || []).push({ type, at: el.currentTime });
      }, true);
    }
    const plain = window.setTimeout;
    window.setTimeout = function (code, ms, ...rest) {
      if (typeof code !== 'string') return plain.call(window, code, ms, ...rest);
      return plain.call(window, () => {
        window.__calls.push(code);
        (0, eval)(code);
      }, ms);
    };
  });
  result.finished = await openAndPlay(page, url);
  const wanted = awaited.map((a) => ({ id: a.split(':')[0], events: a.split(':')[1].split(',') }));
  result.eventsCame = await page
    .waitForFunction((list) => list.every(({ id, events }) => {
      const had = (window.__events[id] || []).map((e) => e.type);
      let from = 0;
      for (const e of events) {
        from = had.indexOf(e, from);
        if (from < 0) return false;
        from++;
      }
      return true;
    }), wanted, { timeout: 30000 })
    .then(() => true, () => false);
  Object.assign(result, await page.evaluate(() => {
    const stage = document.getElementById('tab0').getBoundingClientRect();
    const media = [];
    for (const el of document.querySelectorAll('embed, object, audio, video, [id^="t"]')) {
      if (!/^t\d+$/.test(el.id) && !['EMBED', 'OBJECT'].includes(el.tagName)) continue;
      const src = el.getAttribute('src') || '';
      const box = el.getBoundingClientRect();
      media.push({ id: el.id, tag: el.tagName.toLowerCase(), href: src && new URL(src, document.baseURI).href,
                   place: { left: Math.round(box.left - stage.left), top: Math.round(box.top - stage.top),
                            width: Math.round(box.width), height: Math.round(box.height) },
                   shows: box.width * box.height > 0 && el.checkVisibility({ visibilityProperty: true }),
                   events: window.__events[el.id] || [],
                   paused: el.paused === undefined ? null : el.paused,
                   at: el.currentTime === undefined ? null : el.currentTime });
    }
    return { media, calls: window.__calls };
  }));
});
