// Opens a generated page in a browser engine, lets it play and reports, for each element
// id asked for, the size in page pixels at which its picture or media shows (the first
// img, embed or object inside its box). One JSON object on standard output.
//
//   node box-page.js <page address> <element id> ...
'use strict';

const { openAndPlay, runSession } = require('./page-session');

runSession(async (page, result, args) => {
  const [url, ...ids] = args;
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
