// Opens a generated page in headless Chromium, lets it play, and reports each picture's
// box in page pixels: its place in the window less that of the stage it is placed in,
// scaled back by the page's own scale factors. One JSON object on standard output.
//
//   node picture-box.js <page address>
'use strict';

const { openAndPlay, runSession } = require('../generator/page-session');

runSession(async (page, result) => {
  const [url] = process.argv.slice(2);
  result.finished = await openAndPlay(page, url);
  Object.assign(result, await page.evaluate(() => ({
    pictures: Array.from(document.querySelectorAll('img[id^="i"]')).map((img) => {
      const outer = document.getElementById('o' + img.id.substring(1));
      const box = outer.getBoundingClientRect();
      const stage = (outer.offsetParent || document.body).getBoundingClientRect();
      return { left: Math.round((box.left - stage.left) / window.coefl),
               top: Math.round((box.top - stage.top) / window.coefh),
               width: Math.round(box.width / window.coefl), height: Math.round(box.height / window.coefh) };
    }),
  })));
});
