// Opens a generated page in headless Chromium, lets it play and reports, for each element
// id asked for, the size in page pixels at which its picture or media shows (the first
// img, embed or object inside its box). One JSON object on standard output.
//
//   node box-page.js <page address> <element id> ...
'use strict';

const { openAndPlay, runSession } = require('./page-session');

runSession(async (page, result) => {
  const [url, ...ids] = process.argv.slice(2);
  result.finished = await openAndPlay(page, url);
  result.sizes = await page.evaluate((list) => {
    const sizes = {};
    for (const id of list) {
      const box = document.getElementById('o' + id);
      const shown = box && box.querySelector('img, video, embed, object');
      if (!shown) continue;
      const b = shown.getBoundingClientRect();
      sizes[id] = { tag: shown.tagName.toLowerCase(), width: Math.round(b.width / window.coefl),
                    height: Math.round(b.height / window.coefh) };
    }
    return sizes;
  }, ids);
});
