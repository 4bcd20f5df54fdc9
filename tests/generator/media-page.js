// Opens a generated page with sounds and videos in a browser engine, lets it play until
// each media element named has had its events, and reports every media element the page
// wrote (its tag, address, place against the stage, whether it shows, the events it had and
// where it stood), and every timer call the page ran. One JSON object on standard output.
//
//   node media-page.js <page address> [click-after=<timer call>] [<id>:<event>,<event>...]...
//   e.g. t62:playing,pause   the sound t62 must have started, then stopped
//   click-after=apparson(62);  once the page has run that timer call, a visitor's click at
//                              a blank point (click: its page time and whether it was blank)
'use strict';

const { PLAY_TIMEOUT, clickBlankPoint, openAndPlay, played, recordTimersAndMedia, runSession } = require('./page-session');

runSession(async (page, result, args) => {
  const [url, ...rest] = args;
  const clickAfter = rest.filter((a) => a.startsWith('click-after=')).map((a) => a.substring(12));
  const awaited = rest.filter((a) => !a.startsWith('click-after='));
  const heard = await recordTimersAndMedia(page);
  if (clickAfter.length) {
    // Until the click, the check only listens to what the page tells: Chromium and Firefox
    // run page.evaluate as a user gesture.
    await page.goto(url);
    await heard.until((h) => h.calls.includes(clickAfter[0]), PLAY_TIMEOUT);
    result.click = await clickBlankPoint(page, heard);
    result.finished = await played(page);
  } else {
    result.finished = await openAndPlay(page, url);
  }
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
                   muted: el.muted === undefined ? null : el.muted,
                   at: el.currentTime === undefined ? null : el.currentTime });
    }
    return { media, calls: window.__calls, callTimes: window.__callTimes };
  }));
});
