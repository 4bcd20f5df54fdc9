// Opens a generated page with sounds and videos in headless Chromium, lets it play, and
// reports the media elements the page wrote (their tag, address and the file address it
// resolves to), and every timer call the page ran with the time it ran at. One JSON object on
// standard output.
//
//   node media-page.js <page address>
'use strict';

const { openAndPlay, runSession } = require('./page-session');

runSession(async (page, result) => {
  const [url] = process.argv.slice(2);
  // The page's timers are strings of script: each one is recorded when it runs.
  await page.addInitScript(() => {
    window.__calls = [];
    const start = Date.now();
    const plain = window.setTimeout;
    window.setTimeout = function (code, ms, ...rest) {
      if (typeof code !== 'string') return plain.call(window, code, ms, ...rest);
      return plain.call(window, () => {
        window.__calls.push({ code, at: Date.now() - start });
        (0, eval)(code);
      }, ms);
    };
  });
  result.finished = await openAndPlay(page, url);
  Object.assign(result, await page.evaluate(() => {
    const media = [];
    for (const el of document.querySelectorAll('embed, object, [id^="t"]')) {
      if (!/^t\d+$/.test(el.id) && el.tagName !== 'EMBED') continue;
      const src = el.getAttribute('src') || '';
      media.push({ id: el.id, tag: el.tagName.toLowerCase(), src, href: src && new URL(src, document.baseURI).href,
                   width: el.getAttribute('width'), height: el.getAttribute('height') });
    }
    return { media, calls: window.__calls.map((c) => c.code) };
  }));
});
